#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

#include <vector>

/// The stages of the berserk state: one pair of damage rates for each turn it has lasted, by skill level.
class BerserkerAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float AtkDamageUpRate = 0; ///< Factor in the attack damage-rate slot.
        float DefDamageUpRate = 0; ///< Factor in the defence damage-rate slot.
    };

    /// The list for a skill level; levels other than 2 to 4 use the first.
    const std::vector<Param>& LevelOf(int level) const;

    int TurnNum = 0; ///< The most stages, counting the first.
    std::vector<Param> Level1;
    std::vector<Param> Level2;
    std::vector<Param> Level3;
    std::vector<Param> Level4;
};
