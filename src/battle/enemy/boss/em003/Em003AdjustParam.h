#pragma once

#include "battle/framework/records/AdjustParam.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/Core.h"

/// The wyvern's tuning, one row per way of appearing.
class Em003AdjustParam : public AdjustParam
{
public:
    struct _Difficulty
    {
        WaveUnitAppearType AppearType = WaveUnitAppearType::Default;
        float SpinAttackHPRatio = 0.6f; ///< Below this share of its life its ground attack is a bite and a spin.
        bool UseFlapBreathCombo = true;
        float KnockDownCutRateInLand = 0.7f;
        float MeleeDamageCutRateInFlying = 0.8f;
        float ArrowKnockDownBonus = 2;
    };

    /// The first row for that way of appearing; the defaults without one.
    _Difficulty GetDifficulty(WaveUnitAppearType appearType) const;

    std::vector<_Difficulty> Difficulty;
};
