#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

#include <optional>

/// The tuning of Cat Fever: what a bump on a cat bumper adds to an ally's attack, at each skill level.
class CatBumperAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float AddRate = 0; ///< Added to the ally's attack rate at each bump.
        float Max = 0;     ///< The rate at which the bumps stop adding.
    };

    Param lv1;
    Param lv2;
    Param lv3;
    Param lv4;

    /// The set of a level from 1 to 4; none for any other level.
    std::optional<Param> ForLevel(int level) const
    {
        switch (level)
        {
        case 1: return lv1;
        case 2: return lv2;
        case 3: return lv3;
        case 4: return lv4;
        default: return std::nullopt;
        }
    }
};
