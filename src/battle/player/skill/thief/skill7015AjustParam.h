#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// The tuning of Houjou no Mai: its opening dash, and its balls' regeneration in per cent, its turns, and a heal at
/// once.
class skill7015AjustParam : public SkillAdjustParam
{
public:
    float canMoveTime = 0; ///< The dash's frames at a full flick.
    float moveSpeed = 0;   ///< The dash's speed at a full flick.
    float regeneRecoveryRate = 0;
    int regeneTurn = 0;
    int recoveryValue = 0;
};
