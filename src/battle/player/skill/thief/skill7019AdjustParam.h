#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// The tuning of the physical hunt: what its marks do at each level, and how long the hunt lasts.
class skill7019AdjustParam : public SkillAdjustParam
{
public:
    struct PysicalHuntParam
    {
        int DebuffTurn = 0;
        float EnAtkDownRate = 0;
        float EnDefDownRate = 0;
        int EnemyCountMax = 0;
        float BossWeight = 0;
    };

    PysicalHuntParam Lv1;
    PysicalHuntParam Lv2;
    PysicalHuntParam Lv3;
    PysicalHuntParam Lv4;
    int FoxhuntTurn = 0;
};
