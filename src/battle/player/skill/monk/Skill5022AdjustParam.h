#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// The party heal's amounts: the first five at skill level 1, the second five from level 2.
class Skill5022AdjustParam : public SkillAdjustParam
{
public:
    int m_RecoveryHpValLv1 = 0; ///< HP given back to each ally.
    int m_NumRegeneTurnLv1 = 0; ///< Turns of the regeneration, and at every level of the attack and defence ups.
    int m_RecoveryHpRateLv1 = 0;
    int m_AtkUpRateLv1 = 0;
    int m_DefUpRateLv1 = 0;
    int m_RecoveryHpValLv2 = 0;
    int m_NumRegeneTurnLv2 = 0;
    int m_RecoveryHpRateLv2 = 0;
    int m_AtkUpRateLv2 = 0;
    int m_DefUpRateLv2 = 0;
};
