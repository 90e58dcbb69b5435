#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// The tuning of Senjin no Mai: its opening dash, and the attack-up that its balls give.
class skill7014AjustParam : public SkillAdjustParam
{
public:
    float canMoveTime = 0; ///< The dash's frames at a full flick.
    float moveSpeed = 0;   ///< The dash's speed at a full flick.
    float attackBufValue = 0;
    int bufKeepTurn = 0;
};
