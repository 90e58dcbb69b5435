/*
 * Sends the raid requests and keeps their replies in _Cache, where the getters at the end read
 * them without sending anything. A world list reply starts the quest list request for its worlds,
 * and both replies fill the same _RaidWorldChunkData. Reward lists are kept per raid id, so a
 * receipt updates the entry of its own raid. Requests made without a handler here store nothing
 * through this code.
 */
#include "app/GameDateTimeSystem.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/boxes/UserDataQuestTop.h"
#include "userdata/boxes/UserDataRaidRewardBox.h"
#include "userdata/boxes/UserDataRewardCounts.h"
#include "userdata/boxes/UserDataWorldChunk.h"

UserDataSystem::Outcome UserDataSystem::RequestUpdateRaidWorldList()
{
    return Request<PacketObjectRaidWorldList>({}, [this](const auto& reply) {
        cache::Fill(_Cache._RaidWorldChunkData).UpdateData(reply, GameDateTimeSystem::Now());
        // The follow-up starts here because it needs the world ids from this reply. Its own
        // Outcome is dropped, so the one returned to the caller covers the world list alone.
        RequestUpdateRaidQuestList(records::Map(reply.worlds, &api::RaidWorld::id));
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRaidQuestList(const Ids& worldIds)
{
    return Request<PacketObjectRaidList>({worldIds}, [this](const auto& reply) {
        auto& tree = cache::Fill(_Cache._RaidWorldChunkData);
        for (const auto& group : reply.raid_quests)
            tree.UpdateData(group);
        // Runs once after the loop, so that it judges the tree with every group of the reply in
        // it.
        tree.CleanInvalidWorlds();
    });
}

UserDataSystem::Outcome UserDataSystem::RequestRaidLoseQuest(int questId)
{
    return Request<PacketObjectRaidLose>({questId});
}

UserDataSystem::Outcome UserDataSystem::RequestRaidFever(int raidId)
{
    return Request<PacketObjectRaidFever>({raidId});
}

UserDataSystem::Outcome UserDataSystem::RequestRaidFeverPointRecovery(int raidId)
{
    return Request<PacketObjectRaidFeverPointRecovery>({raidId});
}

UserDataSystem::Outcome UserDataSystem::RequestPacketObjectRaidStaminaRecovery(int raidId)
{
    return Request<PacketObjectRaidStaminaRecovery>({raidId});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRaidRewardCheck(int raidId)
{
    return Request<PacketObjectRaidRewardCheck>({raidId});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRaidRewardCount(int raidId)
{
    return Request<PacketObjectRaidRewardCount>({raidId}, cache::CountInto(_Cache._RaidRewardCount));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRaidRewardData(int raidId)
{
    return Request<PacketObjectRaidRewardList>({raidId}, [this, raidId](const auto& reply) {
        cache::Fill(_Cache._RaidRewardDatas[raidId]).UpdateRaidData(raidId, reply);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestRaidRewardReceive(int raidId, int rewardId, RewardCallback onReceive)
{
    return RequestRaidRewardReceive(raidId, Ids{rewardId}, std::move(onReceive));
}

UserDataSystem::Outcome UserDataSystem::RequestRaidRewardReceive(int raidId, const Ids& rewardIds,
                                                                 RewardCallback onReceive)
{
    // The handler keeps its own copy of the ids, because rewardIds is a reference that may be gone
    // when the reply arrives.
    const api::RaidRewardReceiveSend send = {raidId, rewardIds};
    return Request<PacketObjectRaidRewardReceive>(send, [this, send, onReceive](const auto&) {
        // The reply's content is not read: the cached list is updated from what was asked for.
        // onReceive then gets the requested ids, so for {5, 6} it sees both, and anyReceived is
        // just what UpdateData returned.
        const bool anyReceived = cache::Fill(_Cache._RaidRewardDatas[send.raid_id]).UpdateData(send, _Cache._UserData);
        if (onReceive)
            onReceive(anyReceived, send.reward_ids);
    });
}

UserDataSystem::Ids UserDataSystem::GetRaidOpenListReceived() const
{
    return cache::Read(_Cache._LargeScaleEventOpenListData).GetRaidOpenQuestList();
}

int UserDataSystem::GetRaidRewardCount() const
{
    return cache::Read(_Cache._RaidRewardCount).GetRaidRewardCount();
}

UserDataSystem::Rewards UserDataSystem::GetRaidRewards(int raidId, int type) const
{
    return cache::Read(_Cache._RaidRewardDatas, raidId).GetRaidRewards(type);
}

UserDataSystem::Ids UserDataSystem::GetRaidRewardIdsCanReceive(int raidId, int type) const
{
    return cache::Read(_Cache._RaidRewardDatas, raidId).GetRaidRewardIdsCanReceive(type);
}
