#pragma once

#include "battle/framework/EventScore.h"
#include "core/Core.h"
#include "core/Singleton.h"

/// The points, fever mode and single bonus order of a raid battle.
class RaidManager : public Singleton<RaidManager>, public EventScore
{
public:
    // What the raid menu recorded before the battle; -1 when it recorded nothing.
    static inline int beforeBattleUnlimitedPoint = -1;
    static inline int beforeBattleUnlimitedStock = -1;

    bool isRaid = false;
    int RaidPoint = 0;
    RAID_BONUS_ORDER_TYPE bonusOrderType = RAID_BONUS_ORDER_TYPE::NONE;
    int bonusOrderValue = 0;
    bool isAchievedBonusOrder = false;

    static int GetBeforeUnlimitedPoint() { return beforeBattleUnlimitedPoint; }
    static int GetBeforeUnlimitedStock() { return beforeBattleUnlimitedStock; }

    void Init() override;
    void Move() override;

    void SetRaid(RAID_BONUS_ORDER_TYPE type, int value, bool isFever);
    bool IsRaid() const { return isRaid; }
    /// Not called yet: a raid bonus that holds for one kind of order only would ask this.
    bool CheckType(RAID_BONUS_ORDER_TYPE type) const { return isRaid && type == bonusOrderType; }
    bool CheckUnlimitedMode() const { return isRaid && isFeverTime; }
    void AddPoint(int point) { RaidPoint += point; }
    void SetAchievedBonusOrder();
};
