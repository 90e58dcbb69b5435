#pragma once

// How many rewards of an event wait to be received, as the server last counted them.

class UserDataRaidRewardCount
{
public:
    int count = 0;

    int GetRaidRewardCount() const { return count; }
};

class UserDataRankingPointRewardCount
{
public:
    int count = 0;

    int GetRankingPointRewardCount() const { return count; }
};

class UserDataDefenceRaidBossBeatCountRewardCount
{
public:
    int count = 0;

    int GetRewardCount() const { return count; }
};

class UserDataArenaRewardCount
{
public:
    int count = 0;

    /// Not called yet: the arena's reward count would be read through this.
    int GetArenaRewardCount() const { return count; }
};
