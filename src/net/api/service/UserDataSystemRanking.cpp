/*
 * Sends the ranking requests, stores the replies in _Cache and serves the getters from there. The
 * world list reply leads to the quest list request, and both write to one world tree. Point
 * rewards are held per vsraidId, while the self ranking, the total ranking and the ranking reward
 * each have a single slot without a key. A getter sends nothing, so its matching request must have
 * been answered before it can show new data.
 */
#include "app/GameDateTimeSystem.h"
#include "masterdata/RankingLeagueHelper.h"
#include "net/api/requests/RankingRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/boxes/UserDataQuestTop.h"
#include "userdata/boxes/UserDataRaidRewardBox.h"
#include "userdata/boxes/UserDataRankingRanking.h"
#include "userdata/boxes/UserDataRewardCounts.h"
#include "userdata/boxes/UserDataWorldChunk.h"

UserDataSystem::Outcome UserDataSystem::RequestUpdateRankingWorldList()
{
    return Request<PacketObjectRankingWorldList>({}, [this](const auto& reply) {
        cache::Fill(_Cache._RankingWorldChunkData).UpdateData(reply, GameDateTimeSystem::Now());
        // Called from the handler because the ids come from the reply; an empty world list still
        // leads to this call, with no ids.
        RequestUpdateRankingQuestList(records::Map(reply.worlds, &api::RankingWorld::id));
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRankingQuestList(const Ids& worldIds)
{
    return Request<PacketObjectRankingList>({worldIds}, [this](const auto& reply) {
        // The quests join the tree that the world list reply filled, so the worlds should be
        // requested first, as RequestUpdateRankingWorldList does by itself.
        auto& tree = cache::Fill(_Cache._RankingWorldChunkData);
        for (const auto& group : reply.vsraid_quests)
            tree.UpdateData(group);
        // Has to follow the loop: earlier, it would judge worlds whose quest groups are still to
        // be added.
        tree.CleanInvalidWorlds();
    });
}

UserDataSystem::Outcome UserDataSystem::RequestRankingLoseQuest(int questId)
{
    return Request<PacketObjectRankingQuestLose>({questId});
}

UserDataSystem::Outcome UserDataSystem::RequestRankingFever(int vsraidId)
{
    return Request<PacketObjectRankingFever>({vsraidId});
}

UserDataSystem::Outcome UserDataSystem::RequestRankingFeverPointRecovery(int vsraidId)
{
    return Request<PacketObjectRankingFeverPointRecovery>({vsraidId});
}

UserDataSystem::Outcome UserDataSystem::RequestPacketObjectRankingStaminaRecovery(int vsraidId, bool useItem)
{
    return Request<PacketObjectRankingStaminaRecovery>({vsraidId, useItem});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRankingPointRewardCheck(int vsraidId)
{
    return Request<PacketObjectRankingPointRewardCheck>({vsraidId});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRankingPointRewardCount(int vsraidId)
{
    return Request<PacketObjectRankingPointRewardCount>({vsraidId}, cache::CountInto(_Cache._RankingPointRewardCount));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRankingPointRewardData(int vsraidId)
{
    // The id is captured because it serves twice, as the key of the cached entry and as an
    // argument of its update.
    return Request<PacketObjectRankingPointRewardList>({vsraidId}, [this, vsraidId](const auto& reply) {
        cache::Fill(_Cache._RankingRewardPointDatas[vsraidId]).UpdateData(vsraidId, reply);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestRankingPointRewardReceive(int vsraidId, int rewardId,
                                                                         RewardCallback onReceive)
{
    // One id becomes a list of one, so single and multiple receipts share one handler.
    return RequestRankingPointRewardReceive(vsraidId, Ids{rewardId}, std::move(onReceive));
}

UserDataSystem::Outcome UserDataSystem::RequestRankingPointRewardReceive(int vsraidId, const Ids& rewardIds,
                                                                         RewardCallback onReceive)
{
    const api::RankingRewardReceiveSend send = {vsraidId, rewardIds};
    return Request<PacketObjectRankingPointRewardReceive>(send, [this, send, onReceive](const auto&) {
        auto& box = cache::Fill(_Cache._RankingRewardPointDatas[send.vsraid_id]);
        // The box is updated before the callback runs, so a caller that reads the rewards in
        // onReceive finds the new state.
        const bool anyReceived = box.UpdateData(send, _Cache._UserData);
        if (onReceive)
            onReceive(anyReceived, send.reward_ids);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRankingRanking(int vsraidId, int beforeCountDate)
{
    // One reply serves both GetRankingSelfLeague and GetRankingSelfRanking. The slot has no key,
    // so those getters cannot tell which vsraidId or beforeCountDate the data belongs to.
    return Request<PacketObjectRankingRanking>({beforeCountDate, vsraidId}, cache::Into(_Cache._RankingSelfRanking));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRankingTotalRanking(int vsraidId, int beforeCountDate)
{
    return Request<PacketObjectRankingTotalRanking>({vsraidId, beforeCountDate},
                                                    cache::Into(_Cache._RankingTotalRanking));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRankingRankingRewardCheck(int vsraidId)
{
    // The three getters for reward ids, rank difference and former league all read this one slot.
    return Request<PacketObjectRankingRankingRewardCheck>({vsraidId}, cache::Into(_Cache._RankingRankingReward));
}

UserDataSystem::Ids UserDataSystem::GetRankingOpenListReceived() const
{
    return cache::Read(_Cache._LargeScaleEventOpenListData).GetRankingOpenQuestList();
}

int UserDataSystem::GetRankingPointRewardCount() const
{
    return cache::Read(_Cache._RankingPointRewardCount).GetRankingPointRewardCount();
}

UserDataSystem::Rewards UserDataSystem::GetRankingPointRewards(int vsraidId) const
{
    return cache::Read(_Cache._RankingRewardPointDatas, vsraidId).GetRankingPointRewards();
}

UserDataSystem::Ids UserDataSystem::GetRankingPointRewardIdsCanReceive(int vsraidId) const
{
    return cache::Read(_Cache._RankingRewardPointDatas, vsraidId).GetRankingPointRewardIdsCanReceive();
}

UserDataSystem::Ids UserDataSystem::GetRankingRankingRewardIds() const
{
    return cache::Read(_Cache._RankingRankingReward).GetRankingRankingRewardIds();
}

int UserDataSystem::GetRankingRankingRewardRankDifference() const
{
    return cache::Read(_Cache._RankingRankingReward).GetRankingDifference();
}

// The league is converted on each read; the cache holds before_league unconverted.
RANKING_LEAGUE UserDataSystem::GetRankingRankingRewardBeforeLeague() const
{
    // The top thirty are a view of the ranking, not a league that one can come from.
    return RankingLeagueHelper::ConvertReceiveData(cache::Read(_Cache._RankingRankingReward).before_league);
}

RANKING_LEAGUE UserDataSystem::GetRankingSelfLeague() const
{
    return cache::Read(_Cache._RankingSelfRanking).league;
}

std::vector<Shared<UserDataRankingPlayer>> UserDataSystem::GetRankingSelfRanking() const
{
    return cache::Read(_Cache._RankingSelfRanking).GetRankingData();
}

std::vector<Shared<UserDataRankingPlayer>> UserDataSystem::GetRankingTotalRanking() const
{
    return cache::Read(_Cache._RankingTotalRanking).GetRankingData();
}
