#pragma once

#include "battle/framework/EventScore.h"
#include "core/Core.h"
#include "core/Singleton.h"

/// The points, fever mode and bonus orders of a ranking battle.
class RankingManager : public Singleton<RankingManager>, public EventScore
{
public:
    struct BonusOrderData
    {
        int bonusOrderId;
        RAID_BONUS_ORDER_TYPE bonusOrderType = RAID_BONUS_ORDER_TYPE::NONE;
        int bonusOrderValue;
        bool isAchieved = false;

        BonusOrderData(int id, int value);
    };

    // What the ranking menu recorded before the battle; -1 when it recorded nothing.
    static inline int beforeBattleUnlimitedPoint = -1;
    static inline int beforeBattleUnlimitedStock = -1;

    bool isRanking = false;
    int RankingPoint = 0;
    std::vector<BonusOrderData> bonusOrders;

    static int GetBeforeUnlimitedPoint() { return beforeBattleUnlimitedPoint; }
    static int GetBeforeUnlimitedStock() { return beforeBattleUnlimitedStock; }

    void Init() override;
    void Move() override;

    /// Called once for each order of the quest.
    void SetRanking(int id, int value, bool isFever);
    bool IsRanking() const { return isRanking; }
    bool CheckUnlimitedMode() const { return isRanking && isFeverTime; }
    void AddPoint(int point) { RankingPoint += point; }
    void SetAchievedBonusOrder(int index);
    std::vector<int> GetAchievedOrderIds() const;
    std::vector<int> GetAchievedOrderIndexes() const;
    void ResumeAchievedOrders(const std::vector<int>& ids);
    std::vector<std::string> GetNotAchievedOrderStrings() const;
};
