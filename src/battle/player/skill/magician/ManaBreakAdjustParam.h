#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

#include <vector>

/// Mana Break's damage factor for each amount of mana spent, one set for each skill level.
class ManaBreakAdjustParam : public SkillAdjustParam
{
public:
    static constexpr size_t MostMana = 6;

    struct Param
    {
        std::vector<float> DamageRate = std::vector<float>(MostMana, 0); ///< Entry n - 1 for n mana spent.
    };

    Param lv1, lv2, lv3, lv4;
};
