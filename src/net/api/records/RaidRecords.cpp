/*
 * Registers the members of the raid messages, record by record, under the names that serve as
 * their JSON keys. Each list keeps the order of the struct's own declarations, so a member added
 * to or renamed in the header needs the same change here.
 */
#include "net/api/records/RaidRecords.h"

REFLECT(api::RaidId, void, FIELDS(raid_id));
REFLECT(api::RaidPlayer, void,
        FIELDS(raid_fever_closed_at, remain_seconds, total_point, point, raid_stamina_updated_at, raid_stamina,
               raid_fever_point, raid_id, raid_stamina_remain_time, is_reward_open, raid_fever_count));
REFLECT(api::RaidWorld, void, FIELDS(id, quest_closed_at, reward_closed_at, raid_player));
REFLECT(api::RaidWorldListReply, void, FIELDS(worlds));
REFLECT(api::RaidQuestEntry, void, FIELDS(id, bonus_order_id));
REFLECT(api::RaidQuest, void, FIELDS(world_id, quests));
REFLECT(api::RaidListReply, void, FIELDS(raid_quests));
REFLECT(api::RaidOpenListReply, void, FIELDS(raid_ids));
// The second argument names the base record, or void where there is none. This list therefore
// holds just the five members added to QuestFinishSend.
REFLECT(api::RaidFinishSend, api::QuestFinishSend,
        FIELDS(is_clear_bonus_order, one_shot_kill_stage, surviving_character_count, use_mana_count, remains_hp_count));
REFLECT(api::RaidFinishReply, api::QuestFinishReply,
        FIELDS(raid_point, bonus_order_raid_point, bonus_character_raid_point, one_shot_kill_stage_point,
               surviving_character_point, use_mana_point, remains_hp_point));
REFLECT(api::RaidRewardReceiveSend, void, FIELDS(raid_id, reward_ids));
