#pragma once

#include "masterdata/enums/EventTypes.h"

/// What raid and ranking battles both count for their results.
class EventScore
{
public:
    bool isFeverTime = false;
    int AlivePlayerCount = 0; ///< Survives Init, because a resumed battle restores it.

    int OneShltKillCount() const { return _OneShotKillCount; }
    int UsedManaCount() const { return _UsedManaCount; }
    int RemainLifeMaxCount() const { return _RemainLifeMaxCount; }

    void AddOneShotKill(int num) { _OneShotKillCount += num; }
    void AddUsedManaCount(int num) { _UsedManaCount += num; }
    void AddAlivePlayerCount() { ++AlivePlayerCount; }
    void AddRemainLifeMax() { ++_RemainLifeMaxCount; }

protected:
    void ResetScore();
    /// Whether the battle's counter for this kind of order has reached the target.
    static bool IsOrderReached(RAID_BONUS_ORDER_TYPE type, int value);

private:
    int _OneShotKillCount = 0;
    int _UsedManaCount = 0;
    int _RemainLifeMaxCount = 0;
};
