#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/shell/arrow/ShlArrow.h"

/// The tuning of Accel Arrow.
class Skill6015AjustParam : public SkillAdjustParam
{
public:
    std::vector<float> powerUpStepDistance{0, 0, 0}; ///< The flight, in frames, at which each step ends.
    std::vector<float> speedStepRate{0, 0, 0};
    int reflectNum = 0;
    int addRefrectNumForLv3 = 0;
};

/// An arrow that gains speed and power in steps as it flies.
class ShlAccelArrow : public ShlArrow
{
public:
    Shared<Skill6015AjustParam> ajustParam;

    void Init() override;
};
