/*
 * Registers the members of the ranking event's messages under their JSON names, and builds the
 * list of places that a start reply must contain. Each field list follows the order of its struct,
 * and records that extend a battle record name it as their base and list just what they add.
 */
#include "net/api/records/RankingRecords.h"

REFLECT(api::VsRaidId, void, FIELDS(vsraid_id));
REFLECT(api::RankingStanding, void,
        FIELDS(point, vsraid_stamina_updated_at, vsraid_stamina, vsraid_fever_point, vsraid_fever_count, vsraid_id,
               vsraid_stamina_remain_time, is_reward_open));
REFLECT(api::RankingPlayerDaily, void,
        FIELDS(league, vsraid_id, group, is_received_ranking_reward, fixed_ranking, vsraid_date, daily_point));
REFLECT(api::RankingWorld, void,
        FIELDS(id, event_closed_at, is_ranking, next_league, start_at, rank, quest_closed_at, vsraid_player,
               vsraid_player_daily, remain_seconds_ranking_start, remain_seconds_ranking_closed));
REFLECT(api::RankingWorldListReply, void, FIELDS(worlds));
REFLECT(api::RankingQuestEntry, void, FIELDS(id, bonus_order_ids));
REFLECT(api::RankingQuest, void, FIELDS(world_id, quests));
REFLECT(api::RankingListReply, void, FIELDS(vsraid_quests));
REFLECT(api::RankingOpenListReply, void, FIELDS(vsraid_ids));
REFLECT(api::RankingStartReply, api::QuestStartReply, FIELDS(is_fever, vsraid_bonus_order_ids));
REFLECT(api::RankingFinishSend, api::QuestFinishSend,
        FIELDS(vsraid_bonus_order_ids, surviving_character_count, use_mana_count, remains_hp_count));
REFLECT(api::RankingFinishReply, api::QuestFinishReply,
        FIELDS(vsraid_point, vsraid_bonus_order_ids, bonus_order_vsraid_point, bonus_character_vsraid_point,
               one_shot_kill_stage_point, surviving_character_point, use_mana_point, remains_hp_point));
REFLECT(api::RankingStaminaRecoverySend, void, FIELDS(vsraid_id, use_item));
REFLECT(api::RankingRewardReceiveSend, void, FIELDS(vsraid_id, reward_ids));
REFLECT(api::RankingGroupSend, void, FIELDS(before_count_date, vsraid_id));
// Holds the same two members as RankingGroupSend in the other order. Each list matches its own
// struct, so neither can be copied over the other without changing the order in which the keys are
// sent.
REFLECT(api::RankingTotalSend, void, FIELDS(vsraid_id, before_count_date));
REFLECT(api::RankingPlayer, void,
        FIELDS(player_id, ranking, point, next_league, player_name, player_rank, is_ranker, player_login_at,
               characters));
REFLECT(api::RankingReply, void, FIELDS(league, group, players));
REFLECT(api::RankingRewardCheckReply, void, FIELDS(ranking_reward_ids, now_league, before_league));

// Hides the static function of the same name in QuestStartReply. It is not virtual, so the type
// named at the call decides which list is used.
const required_members::Places& api::RankingStartReply::RequiredMembers()
{
    // Built on the first call and shared afterwards, which is why a reference can be returned. The
    // base's places come first and the two new ones follow: a base list of 3 would give 5. Leaving
    // out the base call would drop its requirements for this reply.
    static const required_members::Places places =
        required_members::Joined({QuestStartReply::RequiredMembers(), {"is_fever", "vsraid_bonus_order_ids"}});
    return places;
}
