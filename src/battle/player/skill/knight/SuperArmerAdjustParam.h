#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// How much harm the super armour takes away, and for how many of its owner's turns.
class SuperArmerAdjustParam : public SkillAdjustParam
{
public:
    float DamageCutRate = 50; ///< In per cent.
    int Turn = 3;
};
