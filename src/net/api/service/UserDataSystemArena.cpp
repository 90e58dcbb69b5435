/*
 * Requests arena data and merges the answers into the cache of UserDataSystem, from which the
 * getters at the end read. Most methods pair a packet type with a success step that fills one
 * cached record, creating it on the first answer. The current period and the one before have
 * separate records for rewards, counts, rankings and point details, and ArenaListType chooses
 * between them when reading. The getters send nothing, so the matching request must have succeeded
 * before they have anything to show.
 */
#include "net/api/requests/ArenaRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/boxes/UserDataArena.h"
#include "userdata/boxes/UserDataRewardCounts.h"

namespace user_data_system_arena
{

// Builds the success step for receiving rewards. The box is captured as a reference to the cache's
// pointer, which may still be null now and is filled when the answer comes, so the cache must
// outlive the request. The ids and the callback are copied, because the caller's own may be gone
// by then.
auto ReceiveInto(Shared<UserDataArenaRewardBox>& box, const std::vector<int>& rewardIds,
                 const UserDataSystem::RewardCallback& onReceive)
{
    return [&box, rewardIds, onReceive](const api::ArenaRewardListReply& reply) {
        // The box is updated before the callback runs, so a callback that reads the cache sees the
        // new state. It is handed the ids that were asked for, with anyReceived telling whether
        // the merge took any.
        const bool anyReceived = cache::Fill(box).UpdateData(reply, rewardIds);
        if (onReceive)
            onReceive(anyReceived, rewardIds);
    };
}

// Serves both periods, as their requests answer with the same record. The new detail replaces the
// old one instead of being merged with it.
auto PointsInto(Shared<UserDataArenaRankingPointDetail>& detail)
{
    return
        [&detail](const api::ArenaPointDetailReply& reply) { cache::Fill(detail).point_detail = reply.point_detail; };
}

} // namespace user_data_system_arena

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaWorldList()
{
    return Request<PacketObjectArenaWorldList>({}, cache::Into(_Cache._ArenaWorldListData));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaData(int worldId, bool isUpdate)
{
    return Request<PacketObjectArenaList>({worldId, isUpdate}, cache::Into(_Cache._ArenaArenaData));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaRewardCheck(int vsplayerId)
{
    // Passes no success step, so no record is filled here; the caller has the returned outcome to
    // go by.
    return Request<PacketObjectArenaRewardCheck>({vsplayerId});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaRewardCount(int vsplayerId)
{
    // Overwrites the count and nothing else. The count and the reward box are separate records,
    // and ReceiveInto changes just the box, so ask again for a fresh count after receiving.
    return Request<PacketObjectArenaRewardCount>({vsplayerId}, cache::CountInto(_Cache._ArenaRewardCount));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaRewardBox(int vsplayerId)
{
    return Request<PacketObjectArenaRewardList>({vsplayerId}, cache::Into(_Cache._ArenaRewardBox));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaBeforeRewardCount(int vsplayerId)
{
    return Request<PacketObjectArenaBeforeRewardCount>({vsplayerId}, cache::CountInto(_Cache._ArenaBeforeRewardCount));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaBeforeRewardBox(int vsplayerId)
{
    return Request<PacketObjectArenaBeforeRewardList>({vsplayerId}, cache::Into(_Cache._ArenaBeforeRewardBox));
}

UserDataSystem::Outcome UserDataSystem::RequestArenaRewardReceive(int vsplayerId, int rewardId,
                                                                  RewardCallback onReceive)
{
    // The braces matter: Ids{7} is a list holding the id 7, whereas Ids(7) would be seven zeros.
    // Passing a list also selects the overload below instead of calling this one again.
    return RequestArenaRewardReceive(vsplayerId, Ids{rewardId}, std::move(onReceive));
}

UserDataSystem::Outcome UserDataSystem::RequestArenaRewardReceive(int vsplayerId, const Ids& rewardIds,
                                                                  RewardCallback onReceive)
{
    return Request<PacketObjectArenaRewardReceive>(
        {vsplayerId, rewardIds}, user_data_system_arena::ReceiveInto(_Cache._ArenaRewardBox, rewardIds, onReceive));
}

UserDataSystem::Outcome UserDataSystem::RequestArenaBeforeRewardReceive(int vsplayerId, int rewardId,
                                                                        RewardCallback onReceive)
{
    return RequestArenaBeforeRewardReceive(vsplayerId, Ids{rewardId}, std::move(onReceive));
}

UserDataSystem::Outcome UserDataSystem::RequestArenaBeforeRewardReceive(int vsplayerId, const Ids& rewardIds,
                                                                        RewardCallback onReceive)
{
    return Request<PacketObjectArenaBeforeRewardReceive>(
        {vsplayerId, rewardIds},
        user_data_system_arena::ReceiveInto(_Cache._ArenaBeforeRewardBox, rewardIds, onReceive));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaNowRankingList(int vsplayerId)
{
    return Request<PacketObjectArenaNowRankingList>({vsplayerId}, cache::Into(_Cache._ArenaNowRankingList));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaBeforeRankingList(int vsplayerId)
{
    return Request<PacketObjectArenaBeforeRankingList>({vsplayerId}, cache::Into(_Cache._ArenaBeforeRankingList));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaNowRankingPointDetail(int vsplayerId,
                                                                                const std::string& playerId)
{
    // The send record takes the player id first, the reverse of the parameters here.
    return Request<PacketObjectArenaNowRankingPointDetail>(
        {playerId, vsplayerId}, user_data_system_arena::PointsInto(_Cache._ArenaNowRankingPointDetail));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateArenaBeforeRankingPointDetail(int vsplayerId,
                                                                                   const std::string& playerId)
{
    return Request<PacketObjectArenaBeforeRankingPointDetail>(
        {playerId, vsplayerId}, user_data_system_arena::PointsInto(_Cache._ArenaBeforeRankingPointDetail));
}

Shared<UserDataArenaRankingPlayer> UserDataSystem::GetArenaRankingPlayer(ArenaListType type,
                                                                         const std::string& playerId) const
{
    // Any type other than NOW reads the earlier period. Before the first answer the search runs on
    // a shared empty list, so no null check is needed here.
    return cache::Read(type == ArenaListType::NOW ? _Cache._ArenaNowRankingList : _Cache._ArenaBeforeRankingList)
        .GetRankingPlayerById(playerId);
}

// Picks the ids out of the unreceived rewards: rewards 3 and 5 still waiting give {3, 5}, and a
// box without an answer gives an empty list.
UserDataSystem::Ids UserDataSystem::GetArenaRewardIdsCanReceive(int /*vsplayerId*/, ArenaListType type) const
{
    return records::Map(cache::Read(type == ArenaListType::NOW ? _Cache._ArenaRewardBox : _Cache._ArenaBeforeRewardBox)
                            .unreceived_rewards,
                        &UserDataArenaReward::reward_id);
}
