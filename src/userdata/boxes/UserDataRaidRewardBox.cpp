/*
 * Keeps the event rewards of a player and pays them out when they are received. Build makes a list
 * from a reply, Receive marks entries and credits the user, and the remaining helpers pick and
 * order entries for the getters. Each box method passes in the master table of its event, so an
 * update, a receipt and a getter must belong to the same kind of event.
 */
#include "userdata/boxes/UserDataRaidRewardBox.h"

#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/records/DefenceRaidRecords.h"
#include "net/api/records/RaidRecords.h"
#include "net/api/records/RankingRecords.h"
#include "net/api/records/RecordLists.h"
#include "userdata/UserDataUser.h"

// The three kinds of box differ only in the table that their rewards come from.
namespace point_rewards
{

template <class Table>
UserDataRaidRewards Build(const api::PointRewardListReply& reply, const Table& table)
{
    UserDataRaidRewards rewards;
    const auto add = [&](int id, bool isCleared, bool isReceived) {
        // Ids unknown to the table are dropped here, and the sort below relies on it.
        if (table.GetData(id))
            rewards.push_back(New<UserDataRaidReward>(UserDataRaidReward{id, isReceived, isCleared}));
    };
    // The list an id arrives in decides its flags: open, then cleared, then cleared and received.
    for (const int id : reply.master_reward_ids)
        add(id, false, false);
    for (const auto& reward : reply.unreceived_rewards)
        add(reward.reward_id, true, false);
    for (const auto& reward : reply.received_rewards)
        add(reward.reward_id, true, true);
    // The row is used without a null check, since add let in only ids that have one. Figures of
    // 500, 100 and 300 come out as 100, 300, 500.
    return records::Sorted(rewards, [&](const auto& reward) { return table.GetData(reward->id)->point; });
}

template <class Table>
bool Receive(const UserDataRaidRewards& rewards, const std::vector<int>& ids, const Table& table,
             const Shared<UserDataUser>& user)
{
    bool anyReceived = false;
    for (const auto& reward : rewards)
    {
        // Skipping what is already received means that handling the same ids twice pays once. Ids
        // that are not in the list pay nothing.
        if (reward->IsReceived || !records::Contains(ids, reward->id))
            continue;
        // The list is const but its rewards are shared, so this mark also shows in lists that a
        // getter returned earlier.
        reward->IsReceived = true;
        anyReceived = true;
        // Without a user the reward is still marked and counted as new, but nothing is credited.
        if (const auto row = table.GetData(reward->id); row && user)
            user->AddMoneyReward(row->MaterialType(), row->count);
    }
    return anyReceived;
}

UserDataRaidRewards ReceivedLast(const UserDataRaidRewards& rewards)
{
    // False sorts before true, which puts the received rewards at the end. The result is a new
    // list, and the box keeps its own order.
    return records::Sorted(rewards, &UserDataRaidReward::IsReceived);
}

std::vector<int> ReceivableIds(const UserDataRaidRewards& rewards)
{
    // Cleared rewards not yet received, reduced to their ids.
    return records::Map(records::Where(rewards, &UserDataRaidReward::CanReceive, true), &UserDataRaidReward::id);
}

UserDataRaidRewards OfRaidType(const UserDataRaidRewards& rewards, int type)
{
    const auto isOfType = [type](const auto& reward) {
        // A reward stores no type of its own, so each one is looked up again in the raid table,
        // and one without a row matches no type.
        const auto row = MasterDataTables::Current().RaidPointRewardData().GetData(reward->id);
        return row && row->reward_type == type;
    };
    return records::Where(rewards, isOfType, true);
}

} // namespace point_rewards

void UserDataRaidRewardBox::UpdateRaidData(int raidId, const api::PointRewardListReply& reply)
{
    RaidId = raidId;
    RaidRewards = point_rewards::Build(reply, MasterDataTables::Current().RaidPointRewardData());
}

void UserDataRaidRewardBox::UpdateDefenceRaidData(int defenceRaidId, const api::PointRewardListReply& reply)
{
    // RaidId and RaidRewards are shared with UpdateRaidData, so this replaces any raid rewards
    // held. Until the next raid update, only the defence raid getters and receipt fit the
    // contents.
    RaidId = defenceRaidId;
    RaidRewards = point_rewards::Build(reply, MasterDataTables::Current().DefenceRaidBossBeatCountRewardData());
}

bool UserDataRaidRewardBox::UpdateData(const api::RaidRewardReceiveSend& received, const Shared<UserDataUser>& user)
{
    // The raid table must be the one that UpdateRaidData built the list from, because the same id
    // in another table may stand for a different reward.
    return point_rewards::Receive(RaidRewards, received.reward_ids, MasterDataTables::Current().RaidPointRewardData(),
                                  user);
}

bool UserDataRaidRewardBox::UpdateData(const api::DefenceRaidRewardReceiveSend& received,
                                       const Shared<UserDataUser>& user)
{
    return point_rewards::Receive(RaidRewards, received.reward_ids,
                                  MasterDataTables::Current().DefenceRaidBossBeatCountRewardData(), user);
}

UserDataRaidRewards UserDataRaidRewardBox::GetRaidRewards(int type) const
{
    // Filtering comes first, so only rewards of the asked type are ordered.
    return point_rewards::ReceivedLast(point_rewards::OfRaidType(RaidRewards, type));
}

std::vector<int> UserDataRaidRewardBox::GetRaidRewardIdsCanReceive(int type) const
{
    return point_rewards::ReceivableIds(point_rewards::OfRaidType(RaidRewards, type));
}

UserDataRaidRewards UserDataRaidRewardBox::GetDefenceRaidBossBeatCountRewards() const
{
    // No type filter here: the whole list is returned, reordered.
    return point_rewards::ReceivedLast(RaidRewards);
}

std::vector<int> UserDataRaidRewardBox::GetDefenceRaidBossBeatCountRewardIdsCanReceive() const
{
    return point_rewards::ReceivableIds(RaidRewards);
}

void UserDataRankingPointRewardBox::UpdateData(int vsraidId, const api::PointRewardListReply& reply)
{
    VsRaidId = vsraidId;
    // Ranking rewards have a list of their own, so they can be held alongside those of a raid.
    RankingPointRewards = point_rewards::Build(reply, MasterDataTables::Current().RankingPointRewardData());
}

bool UserDataRankingPointRewardBox::UpdateData(const api::RankingRewardReceiveSend& received,
                                               const Shared<UserDataUser>& user)
{
    return point_rewards::Receive(RankingPointRewards, received.reward_ids,
                                  MasterDataTables::Current().RankingPointRewardData(), user);
}

UserDataRaidRewards UserDataRankingPointRewardBox::GetRankingPointRewards() const
{
    return point_rewards::ReceivedLast(RankingPointRewards);
}

std::vector<int> UserDataRankingPointRewardBox::GetRankingPointRewardIdsCanReceive() const
{
    return point_rewards::ReceivableIds(RankingPointRewards);
}
