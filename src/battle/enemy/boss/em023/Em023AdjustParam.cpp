/*
 * Finds the water boss's tuning by the way it appears, and registers the fields for reflection.
 */
#include "battle/enemy/boss/em023/Em023AdjustParam.h"

Em023AdjustParam::IceParam Em023AdjustParam::GetIceParam(WaveUnitAppearType appearType) const
{
    // The first matching row wins, so a later row with the same type has no effect.
    const auto row = std::ranges::find(IceParams, appearType, &IceParam::AppearType);
    return row != IceParams.end() ? *row : IceParam{};
}

REFLECT(Em023AdjustParam::IceParam, void,
        FIELDS(AppearType, IceBallHitDamageRatio, IceBallHPRatio, IceBallKnockDownRatio, IceBallSleepDamageRatio,
               IcePostHitDamageRatio, IcePostHPRatio, SleepHPRatio, IceBallNum, AttackWhenWakeup));
REFLECT(Em023AdjustParam, AdjustParam, FIELDS(IceParams));
