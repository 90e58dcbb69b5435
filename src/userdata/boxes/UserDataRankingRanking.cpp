/*
 * Stores a ranking table and, separately, the outcome of a ranking check. The table's leagues are
 * converted to the enum by the reply's own methods, while the outcome keeps plain numbers that
 * GetRankingDifference subtracts.
 */
#include "userdata/boxes/UserDataRankingRanking.h"

#include "net/api/records/RankingRecords.h"
#include "net/api/records/RecordLists.h"
#include "userdata/RecordConversions.h"

void UserDataRankingRanking::UpdateData(const api::RankingReply& reply)
{
    league = reply.RankingLeague();
    group = reply.group;
    // The player list is rebuilt for each reply, in place of the earlier one. Of an entry's
    // characters only the id of the one chosen by ShownCharacter is kept.
    players = records::MapShared(reply.players, [](const api::RankingPlayer& entry) {
        return UserDataRankingPlayer{
            .player_id = entry.player_id,
            .ranking = entry.ranking,
            .point = entry.point,
            .NextLeague = entry.NextRankingLeague(),
            .player_name = entry.player_name,
            .player_rank = entry.player_rank,
            .is_ranker = entry.is_ranker,
            .playerLoginAt = entry.RankingPlayerLoginAt(),
            .characterId = convert::ShownCharacter(entry.characters).character.character_id,
        };
    });
}

void UserDataRankingRankingReward::UpdateData(const api::RankingRewardCheckReply& reply)
{
    ranking_reward_ids = reply.ranking_reward_ids;
    now_league = reply.now_league;
    before_league = reply.before_league;
}
