/*
 * Registers the arena's request and reply records with reflection and lists the member paths that
 * an opponent list must carry. Records that extend a battle record name it as the second argument,
 * so their own entry lists just what they add.
 */
#include "net/api/records/ArenaRecords.h"

REFLECT(api::VsPlayerId, void, FIELDS(vsplayer_id));
REFLECT(api::ArenaPlayer, void, FIELDS(vsplayer_id, now_stamina, rank, total_point));
REFLECT(api::ArenaWorld, void, FIELDS(id, vsplayer_type, vsplayer_player, reward_closed_at, quest_closed_at));
REFLECT(api::ArenaWorldListReply, void, FIELDS(worlds));
REFLECT(api::ArenaListSend, void, FIELDS(world_id, is_update));
REFLECT(api::ArenaQuest, void, FIELDS(quest_id, vsplayer_id, vsplayer_player));
REFLECT(api::VsplayerCharacter, void, FIELDS(position, detail));
REFLECT(api::MatchingPlayer, void, FIELDS(player_id, party_info, equipment, name, rank, point, is_npc));
REFLECT(api::ArenaListReply, void, FIELDS(list, matching_list));
// quest_id, the party and the support fields come from QuestStartSend's own entry; repeating them
// here would name them twice.
REFLECT(api::ArenaStartSend, api::QuestStartSend, FIELDS(vsplayer_id, target_player_id));
REFLECT(api::ArenaFinishSend, api::QuestFinishSend, FIELDS(vsplayer_id, result));
REFLECT(api::RankingPoint, void, FIELDS(after, before));
REFLECT(api::VsPlayerPlayer, void, FIELDS(before, after));
REFLECT(api::ArenaFinishReply, api::QuestFinishReply, FIELDS(vsplayer_ranking_point, vsplayer_player));
REFLECT(api::ArenaRewardListReply, void, FIELDS(received_rewards, unreceived_rewards, master_reward_ids));
REFLECT(api::ArenaRewardReceiveSend, void, FIELDS(vsplayer_id, reward_ids));
REFLECT(api::PointDetail, void, FIELDS(point));
REFLECT(api::ArenaRankingPlayer, void, FIELDS(player_id, ranking, point_detail, player_name, total_point, character));
REFLECT(api::ArenaRankingListReply, void, FIELDS(vsplayer_ranking_self, vsplayer_rankings));
REFLECT(api::ArenaPointDetailSend, void, FIELDS(player_id, vsplayer_id));
REFLECT(api::ArenaPointDetailReply, void, FIELDS(point_detail));

// In a path, "[]" steps into the elements of a list, so one path covers each opponent and each
// party member. The list member and the opponents' name, rank, point and is_npc are not among the
// paths.
const required_members::Places& api::ArenaListReply::RequiredMembers()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const required_members::Places places =
        required_members::Joined({{"matching_list[].player_id", "matching_list[].party_info[].position",
                                   "matching_list[].party_info[].detail.tactics.selected_command",
                                   "matching_list[].party_info[].detail.tactics.selected_skill"},
                                  required_members::Fighter("matching_list[].party_info[].detail."),
                                  required_members::Equipment("matching_list[].equipment[].")});
    return places;
}
