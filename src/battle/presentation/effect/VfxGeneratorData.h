/*
 * Plain values that the generator's factory copies over; left at their defaults, they describe an
 * unlimited run.
 */
#pragma once

#include "battle/presentation/effect/VfxGeneratorTypes.h"

#include <string>

/// A generator's settings as a tuning record holds them.
class VfxGeneratorData
{
public:
    // In frames. It also replaces an interval stored as 0.
    static constexpr float DefaultInterval = 10;

    std::string VfxGenName;
    float VfxGenDelay = 0;
    float VfxGenInterval = DefaultInterval;
    // -1 sets no limit, as it does for VfxGenDrawingNum.
    float VfxGenDuration = -1;
    int VfxGenDrawingNum = -1;
    float VfxGenScale = 1;
    std::string VfxGenAttachJoint;
    VfxGeneratorTypes::CONDITION VfxGenCondition = VfxGeneratorTypes::CONDITION::KEEP;
    VfxGeneratorTypes::LOW_GRAPHICS_TYPE VfxGenLowGraphicsType = VfxGeneratorTypes::LOW_GRAPHICS_TYPE::HALF;
};
