#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// The magic damage factors of the three over-drive levels.
class OverdriveAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        float AtkDamageRate1 = 1;
        float AtkDamageRate2 = 1;
        float AtkDamageRate3 = 1;
    };

    Param lv1;
};
