#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// The tuning of Miracle Shoot's eye, one set for each skill level.
class BeholdanAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        int StatusAilmentRate = 0; ///< The poison that a poisonous eye adds to each unit it strikes.
    };

    Param lv1;
    Param lv2;
    Param lv3;
    Param lv4;

    /// The set of a level from 1 to 4; any other level has a set that adds nothing.
    Param ForLevel(int level) const
    {
        switch (level)
        {
        case 1: return lv1;
        case 2: return lv2;
        case 3: return lv3;
        case 4: return lv4;
        default: return {};
        }
    }
};
