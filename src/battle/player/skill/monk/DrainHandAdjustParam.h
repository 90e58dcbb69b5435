#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"
#include "engine/math/Curve.h"

#include <vector>

/// The course of Drain Hand's hands over their reach, and the slow-downs of the hands' own time along it.
class DrainHandAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        engine::Curve CurveX; ///< Sideways offset over the reach, 0 to 1, in shares of the hand's sideways reach.
        engine::Curve CurveZ; ///< Forward offset over the reach, in shares of the way to the target.
    };

    struct SlowSeq
    {
        float StartFrame = 0; ///< Real frames since the hand started.
        float Speed = 0;
        float Frame = 0;
    };

    Param Curve;
    std::vector<SlowSeq> Slow;
};
