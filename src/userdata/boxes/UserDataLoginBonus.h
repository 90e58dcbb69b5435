#pragma once

#include "core/Core.h"

namespace api
{
struct EachTimeHomeReply;
struct LoginBonusReply;
} // namespace api

class UserDataLoginBonusRewardGroup
{
public:
    int login_bonus_id = 0;
    int day = 0;
    bool is_give = false; // This login earned the day's reward.
};

// Whether a login bonus waits, and the days that this login reached.
class UserDataLoginBonus
{
public:
    bool IsLoginBonus = false;
    std::vector<Shared<UserDataLoginBonusRewardGroup>> LoginBonusRewardGroups;

    void UpdateData(const api::EachTimeHomeReply& reply);
    void UpdateData(const api::LoginBonusReply& reply);
    const std::vector<Shared<UserDataLoginBonusRewardGroup>>& GetRewardGroupList() const
    {
        return LoginBonusRewardGroups;
    }
    void Clear();
};
