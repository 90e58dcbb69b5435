#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// How many stages a berserk has, and the damage rates of each stage at each skill level.
class BerserkerAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float AtkDamageUpRate = 1;
        float DefDamageUpRate = 1;
    };

    int TurnNum = 0; ///< The most stages, counting the first.
    std::vector<Param> Level1;
    std::vector<Param> Level2;
    std::vector<Param> Level3;
    std::vector<Param> Level4;
};
