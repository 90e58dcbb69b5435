#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"
#include "engine/math/Curve.h"

/// The hawk's pace along its paths, how likely a struck enemy drops meat and how many it rushes at, by skill level.
class Skill5021AdjustParam : public SkillAdjustParam
{
public:
    engine::Curve m_AnimCurveAppear; ///< Progress along each path, over its time from 0 to 1.
    float m_DropMeatRate1 = 0;       ///< At skill levels 1 and 2.
    float m_DropMeatRate2 = 0;       ///< From level 3.
    int m_MaxTargetEm1 = 0;
    int m_MaxTargetEm2 = 0;
};
