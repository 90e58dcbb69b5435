/*
 * Registers the defence raid and box records, together with what each one inherits. The second
 * argument of REFLECT names the registered base, so a derived record lists only its own members
 * and takes the rest from that base, while void takes nothing over. The registered base need not
 * be the C++ base: DefenceRaidQuestFinishSend derives from QuestFinishSend but is registered
 * without it.
 */
#include "net/api/records/DefenceRaidRecords.h"

REFLECT(api::DefenceRaidId, void, FIELDS(defence_raid_id));
REFLECT(api::DefenceRaidPlayer, void,
        FIELDS(defence_raid_id, now_point, defence_raid_stamina, defence_raid_stamina_remain_time, is_reward_open));
REFLECT(api::DefenceRaidWorld, void,
        FIELDS(id, quest_closed_at, reward_closed_at, total_beat_count, defence_raid_level, defence_raid_player));
REFLECT(api::DefenceRaidWorldListReply, void, FIELDS(worlds));
REFLECT(api::DefenceRaidOpenListReply, void, FIELDS(defence_raid_ids));
REFLECT(api::DefenceRaidQuestListSend, void, FIELDS(defence_raid_id, world_id));
REFLECT(api::DefenceRaidQuestListReply, void, FIELDS(quest_ids, defence_raid_bosses));
REFLECT(api::DefenceRaidQuestStartSend, void, FIELDS(quest_id, party_number));
// The members of QuestFinishSend are listed one by one, since naming it as the base would bring in
// with_player_id as well. A member added to QuestFinishSend later does not reach this request
// until it is listed here.
REFLECT(api::DefenceRaidQuestFinishSend, void,
        FIELDS(quest_id, unbeat_enemies, max_damage, max_hit, smash_count, add_gold));
REFLECT(api::DefenceRaidQuestFinishReply, api::QuestFinishReply,
        FIELDS(base_point, character_bonus_point, is_emergence));
REFLECT(api::DefenceRaidBossId, void, FIELDS(defence_raid_id, defence_raid_boss_id));
REFLECT(api::DefenceRaidFighter, void, FIELDS(id, player_name, attack_count, damage_of_me, characters));
REFLECT(api::DefenceRaidBossEntryListReply, void, FIELDS(player_list));
// With quest_id and party_number from the base, a boss start carries six members in all.
REFLECT(api::DefenceRaidBossStartSend, api::DefenceRaidQuestStartSend,
        FIELDS(defence_raid_boss_id, use_attack_item, use_defence_item, use_mana_item));
// The base is the defence raid request and not QuestFinishSend, so the boss request stays without
// with_player_id too.
REFLECT(api::DefenceRaidBossFinishSend, api::DefenceRaidQuestFinishSend, FIELDS(alive_number, damage));
// Shares base_point, character_bonus_point and is_emergence with the quest's finish reply, but
// that reply is not its base, so they are registered again here.
REFLECT(api::DefenceRaidBossFinishReply, api::QuestFinishReply,
        FIELDS(rescue_point, base_point, alive_point, character_bonus_point, damage, is_emergence));
REFLECT(api::DefenceRaidBossLoseSend, void, FIELDS(quest_id, damage));
REFLECT(api::DefenceRaidBossLoseReply, void, FIELDS(rescue_point, damage));
REFLECT(api::DefenceRaidBossListReply, void, FIELDS(defence_raid_bosses));
REFLECT(api::DefenceRaidBossRewardReceiveSend, void, FIELDS(defence_raid_id, defence_raid_boss_ids));
REFLECT(api::DefenceRaidRewardReceiveSend, void, FIELDS(defence_raid_id, reward_ids));
REFLECT(api::BoxId, void, FIELDS(box_id));
REFLECT(api::BoxListReply, void, FIELDS(can_reset, now_list));
REFLECT(api::BoxExecuteSend, void, FIELDS(box_id, time));
REFLECT(api::BoxResult, void, FIELDS(material_type, material_id, count, is_featured));
REFLECT(api::BoxExecuteReply, void, FIELDS(rewards));
REFLECT(api::DefenceRaidStaminaRecoverySend, void, FIELDS(defence_raid_id, use_item));
