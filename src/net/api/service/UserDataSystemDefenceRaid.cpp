#include "app/GameDateTimeSystem.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/boxes/UserDataDefenceRaid.h"
#include "userdata/boxes/UserDataQuestTop.h"
#include "userdata/boxes/UserDataRaidRewardBox.h"
#include "userdata/boxes/UserDataRewardCounts.h"
#include "userdata/boxes/UserDataWorldChunk.h"

UserDataSystem::Outcome UserDataSystem::RequestUpdateDefenceRaidWorldList()
{
    return Request<PacketObjectDefenceRaidWorldList>({}, [this](const auto& reply) {
        cache::Fill(_Cache._DefenceRaidWorldChunkData).UpdateData(reply, GameDateTimeSystem::Now());
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateDefenceRaidQuestList(int defenceRaidId, int worldId)
{
    return Request<PacketObjectDefenceRaidQuestList>({defenceRaidId, worldId}, [this, worldId](const auto& reply) {
        cache::Fill(_Cache._DefenceRaidWorldChunkData).UpdateData(reply, worldId);
        cache::Fill(_Cache._DefenceRaidBossList).MyDefenceRaidBosses =
            UserDataDefenceRaidBossList::Convert(reply.defence_raid_bosses);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestDefenceRaidStaminaRecovery(int defenceRaidId, bool useItem)
{
    return Request<PacketObjectDefenceRaidStaminaRecovery>({defenceRaidId, useItem});
}

UserDataSystem::Outcome UserDataSystem::RequestDefenceRaidRescueRequest(int defenceRaidId, int bossId)
{
    return Request<PacketObjectDefenceRaidRescueRequest>({defenceRaidId, bossId});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateDefenceRaidRescueList(int defenceRaidId)
{
    return Request<PacketObjectDefenceRaidRescueList>({defenceRaidId}, [this](const auto& reply) {
        cache::Fill(_Cache._DefenceRaidBossList).OtherPlayerDefenceRaidBosses =
            UserDataDefenceRaidBossList::Convert(reply.defence_raid_bosses);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestDefenceRaidBossRewardReceive(int defenceRaidId, const Ids& bossIds)
{
    return Request<PacketObjectDefenceRaidBossRewardReceive>({defenceRaidId, bossIds});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateDefenceRaidBossRewardList(int defenceRaidId)
{
    return Request<PacketObjectDefenceRaidBossRewardList>({defenceRaidId}, [this](const auto& reply) {
        cache::Fill(_Cache._DefenceRaidBossList).RewardDefenceRaidBosses =
            UserDataDefenceRaidBossList::Convert(reply.defence_raid_bosses);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateDefenceRaidBossEntryList(int defenceRaidId, int bossId)
{
    return Request<PacketObjectDefenceRaidBossEntryList>({defenceRaidId, bossId}, [this](const auto& reply) {
        _Cache._DefenceRaidBossEntryList = records::Map(reply.player_list, UserDataDefenceRaidBossEntry::Convert);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestDefenceRaidBossBeatCountRewardCheck(int defenceRaidId)
{
    return Request<PacketObjectDefenceRaidBossBeatCountRewardCheck>({defenceRaidId});
}

UserDataSystem::Outcome UserDataSystem::RequestDefenceRaidBossBeatCountRewardCount(int defenceRaidId)
{
    return Request<PacketObjectDefenceRaidBossBeatCountRewardCount>(
        {defenceRaidId}, cache::CountInto(_Cache._DefenceRaidBossBeatCountRewardCount));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateDefenceRaidBossBeatCountRewardList(int defenceRaidId)
{
    return Request<PacketObjectDefenceRaidBossBeatCountRewardList>(
        {defenceRaidId}, [this, defenceRaidId](const auto& reply) {
            cache::Fill(_Cache._DefenceRaidBossBeatCountRewardData).UpdateDefenceRaidData(defenceRaidId, reply);
        });
}

UserDataSystem::Outcome UserDataSystem::RequestDefenceRaidBossBeatCountRewardReceive(int defenceRaidId,
                                                                                     const Ids& rewardIds,
                                                                                     RewardCallback onReceive)
{
    const api::DefenceRaidRewardReceiveSend send = {defenceRaidId, rewardIds};
    return Request<PacketObjectDefenceRaidBossBeatCountRewardReceive>(send, [this, send, onReceive](const auto&) {
        const bool anyReceived =
            cache::Fill(_Cache._DefenceRaidBossBeatCountRewardData).UpdateData(send, _Cache._UserData);
        if (onReceive)
            onReceive(anyReceived, send.reward_ids);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRaidBoxRewardData(int boxId)
{
    return Request<PacketObjectDefenceRaidBoxList>({boxId}, cache::Into(_Cache._RaidBoxList));
}

UserDataSystem::Outcome UserDataSystem::RequestRaidBoxReset(int boxId)
{
    return Request<PacketObjectDefenceRaidBoxReset>({boxId});
}

UserDataSystem::Ids UserDataSystem::GetDefenceRaidOpenListReceived() const
{
    return cache::Read(_Cache._LargeScaleEventOpenListData).GetDefenceRaidOpenQuestList();
}

Shared<UserDataDefenceRaidBoss> UserDataSystem::GetMyDefenceRaidBoss(int defenceRaidId) const
{
    return cache::Read(_Cache._DefenceRaidBossList).GetMyDefenceRaidBoss(defenceRaidId);
}

UserDataDefenceRaidBosses UserDataSystem::GetOtherPlayerDefenceRaidBosses(int defenceRaidId) const
{
    return cache::Read(_Cache._DefenceRaidBossList).GetOtherPlayerDefenceRaidBosses(defenceRaidId);
}

UserDataDefenceRaidBosses UserDataSystem::GetRewardDefenceRaidBosses(int defenceRaidId) const
{
    return cache::Read(_Cache._DefenceRaidBossList).GetRewardDefenceRaidBosses(defenceRaidId);
}

UserDataSystem::Rewards UserDataSystem::GetDefenceRaidBossBeatCountRewards() const
{
    return cache::Read(_Cache._DefenceRaidBossBeatCountRewardData).GetDefenceRaidBossBeatCountRewards();
}

UserDataSystem::Ids UserDataSystem::GetDefenceRaidBossBeatCountRewardIdsCanReceive() const
{
    return cache::Read(_Cache._DefenceRaidBossBeatCountRewardData).GetDefenceRaidBossBeatCountRewardIdsCanReceive();
}

int UserDataSystem::GetDefenceRaidBossBeatCountRewardCount() const
{
    return cache::Read(_Cache._DefenceRaidBossBeatCountRewardCount).GetRewardCount();
}

std::vector<Shared<UserDataDefenceRaidBoxReward>> UserDataSystem::GetRaidBoxRewards() const
{
    return cache::Read(_Cache._RaidBoxList).GetData();
}

bool UserDataSystem::GetBoxResetFlag() const
{
    return cache::Read(_Cache._RaidBoxList).GetResetFlag();
}
