#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// How Counter Arrow dodges, for how many turns, and which blows.
class CounterArrowAdjustParam : public SkillAdjustParam
{
public:
    float AvoidStartFrame = 0;
    float AvoidVelocity = 0;
    float AvoidFriction = 0;
    float LandingFrame = 0;
    float LandingVelocity = 0;
    float LandingFriction = 0;
    int Turn = 0;
    bool IsCounterCloseRange = false;
    bool IsCounterLongRange = false;
    bool IsCounterMagic = false;
};
