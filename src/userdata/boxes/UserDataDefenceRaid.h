#pragma once

#include "core/Core.h"

struct PacketObjectDataDefenceRaidBoss;
namespace api
{
struct BoxListReply;
struct DefenceRaidFighter;
} // namespace api

class UserDataDefenceRaidBoss
{
public:
    int id = 0;
    std::string player_id; // Who found the boss.
    int quest_id = 0;
    int defence_raid_id = 0;
    int boss_hp = 0;
    bool is_rescue = false;
    int remain_seconds = 0; // At the time of the answer.
    int damage_of_me = 0;
    int point = 0;
    int entry_count = 0;
    bool already_attack = false;
    std::string host_player_name;
};

using UserDataDefenceRaidBosses = std::vector<Shared<UserDataDefenceRaidBoss>>;

// The bosses that the player found, may help with, or has a reward waiting for.
class UserDataDefenceRaidBossList
{
public:
    UserDataDefenceRaidBosses MyDefenceRaidBosses;
    UserDataDefenceRaidBosses OtherPlayerDefenceRaidBosses;
    UserDataDefenceRaidBosses RewardDefenceRaidBosses;

    static UserDataDefenceRaidBosses Convert(const std::vector<PacketObjectDataDefenceRaidBoss>& bosses);
    Shared<UserDataDefenceRaidBoss> GetMyDefenceRaidBoss(int defenceRaidId) const;
    UserDataDefenceRaidBosses GetOtherPlayerDefenceRaidBosses(int defenceRaidId) const;
    UserDataDefenceRaidBosses GetRewardDefenceRaidBosses(int defenceRaidId) const;
};

// A player who fought a boss.
class UserDataDefenceRaidBossEntry
{
public:
    std::string player_name;
    int character_id = 0;
    bool is_break = false;
    int entry_count = 0;
    int damage_of_me = 0;

    static Shared<UserDataDefenceRaidBossEntry> Convert(const api::DefenceRaidFighter& fighter);
};

class UserDataDefenceRaidBoxReward
{
public:
    int MasterBoxLotId = 0;
    int MaterialType = 0;
    int MaterialId = 0;
    int Count = 0;         // Drawn in the box's current loop.
    int setting_count = 0; // Held in one loop.
    int total_count = 0;
};

// The box that defence raid points are spent on.
class UserDataDefenceRaidBoxList
{
public:
    bool ResetFlag = false;
    std::vector<Shared<UserDataDefenceRaidBoxReward>> BoxList;

    void UpdateData(const api::BoxListReply& reply);
    const std::vector<Shared<UserDataDefenceRaidBoxReward>>& GetData() const { return BoxList; }
    bool GetResetFlag() const { return ResetFlag; }
};
