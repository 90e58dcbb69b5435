#pragma once

#include "core/Core.h"

class UserDataUser;
namespace api
{
struct DefenceRaidRewardReceiveSend;
struct PointRewardListReply;
struct RaidRewardReceiveSend;
struct RankingRewardReceiveSend;
} // namespace api

// A reward that an event gives for reaching some figure.
class UserDataRaidReward
{
public:
    int id = 0;
    bool IsReceived = false;
    bool IsCleared = false;

    bool CanReceive() const { return IsCleared && !IsReceived; }
};

using UserDataRankingPointReward = UserDataRaidReward;
using UserDataRaidRewards = std::vector<Shared<UserDataRaidReward>>;

// The point rewards of one raid, or the beat-count rewards of a defence raid, lowest figure first.
class UserDataRaidRewardBox
{
public:
    int RaidId = 0;
    UserDataRaidRewards RaidRewards;

    void UpdateRaidData(int raidId, const api::PointRewardListReply& reply);
    void UpdateDefenceRaidData(int defenceRaidId, const api::PointRewardListReply& reply);
    // These mark the rewards received and pay their gold and premium currency. True when any was new.
    bool UpdateData(const api::RaidRewardReceiveSend& received, const Shared<UserDataUser>& user);
    bool UpdateData(const api::DefenceRaidRewardReceiveSend& received, const Shared<UserDataUser>& user);

    // The type is a RAID_POINT_REWARD_TYPE. Received rewards come last.
    UserDataRaidRewards GetRaidRewards(int type) const;
    std::vector<int> GetRaidRewardIdsCanReceive(int type) const;
    UserDataRaidRewards GetDefenceRaidBossBeatCountRewards() const;
    std::vector<int> GetDefenceRaidBossBeatCountRewardIdsCanReceive() const;
};

// The point rewards of one ranking event, lowest figure first.
class UserDataRankingPointRewardBox
{
public:
    int VsRaidId = 0;
    UserDataRaidRewards RankingPointRewards;

    void UpdateData(int vsraidId, const api::PointRewardListReply& reply);
    bool UpdateData(const api::RankingRewardReceiveSend& received, const Shared<UserDataUser>& user);
    UserDataRaidRewards GetRankingPointRewards() const;
    std::vector<int> GetRankingPointRewardIdsCanReceive() const;
};
