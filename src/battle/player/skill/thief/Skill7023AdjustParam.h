#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// The tuning of Sunrise Step's smash: how the world slows while the dancer flies.
class Skill7023AdjustParam : public SkillAdjustParam
{
public:
    struct SmashParam
    {
        float SlowFrame = 60;  ///< Frames over which the slowing eases to its end.
        float MotionSpeed = 2; ///< The dancer's motion speed meanwhile.
        float SlowRateStart = 0.3f;
        float SlowRateEnd = 0.12f;
        float SlowTimeout = 110; ///< Frames after which the world speeds up again.
    };

    SmashParam smashParam;
};
