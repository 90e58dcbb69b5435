#pragma once

#include "battle/framework/records/AdjustParam.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

/// The elemental boss's tuning.
class Em023AdjustParam : public AdjustParam
{
public:
    /// The water boss's numbers for one way of appearing.
    struct IceParam
    {
        WaveUnitAppearType AppearType{};
        float IceBallHitDamageRatio = 0.1f;      ///< The share of its HP that a ball loses in a collision.
        float IceBallHPRatio = 0.1f;             ///< Of the boss's maximum HP; 0 makes the ball unbreakable.
        float IceBallKnockDownRatio = 1.0f / 12; ///< The share of the knock-down gauge that a ball's hit fills.
        float IceBallSleepDamageRatio = 0.25f;   ///< The share of the sleep's HP that a ball's hit takes.
        float IcePostHitDamageRatio = 0.1f;
        float IcePostHPRatio = 0.2f;
        float SleepHPRatio = 0.3f;
        int IceBallNum = 1;
        bool AttackWhenWakeup = false;
    };

    std::vector<IceParam> IceParams;

    /// The default record when no row has this type.
    IceParam GetIceParam(WaveUnitAppearType appearType) const;
};
