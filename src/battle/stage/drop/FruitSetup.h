#pragma once

#include "core/Core.h"
#include "masterdata/enums/FruitType.h"

/// The tuning of the fruit that drops in battle.
class FruitSetup : public engine::Asset
{
public:
    struct FruitInfo
    {
        int DropRatio = 0;       ///< Per thousand.
        int RecoveryHpRatio = 0; ///< Per cent.
        int RecoveryManaValue = 0;
        bool TargetAll = false;
        int MoveUp = 0;
        float Speed = 0;
        float SuckDistance = 0;
        float SuckDistanceStand = 0;
        int DecTurn = 0;
    };

    static constexpr int DefaultMaxNum = 5;

    FruitInfo NikuS;
    FruitInfo NikuM;
    FruitInfo NikuL;
    FruitInfo AppleS;
    FruitInfo AppleM;
    FruitInfo AppleL;
    FruitInfo MoveUp;
    int MaxNum = DefaultMaxNum;
    float BossDropRatioInit = 0;
    float BossDropRatioAdd = 0.05f;

    /// All zero for a kind that is no fruit.
    FruitInfo InfoOf(FruitType::FRUIT kind) const;
};
