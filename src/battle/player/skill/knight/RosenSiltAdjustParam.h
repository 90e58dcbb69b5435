#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"

/// Rosen Silt's tuning: the attack-up of its balls and the motion frames of its shield and its balls.
class skill2018AdjustParam : public SkillAdjustParam
{
public:
    struct SpawnTiming
    {
        float rosenSiltChild02 = 0; ///< The shield shows from this frame of the raising motion.
        float attackBallBuf = 0;    ///< The balls leave at this frame of the closing motion.
    };

    int keepHateTurn = 0; ///< Kept for the record's format; nothing reads it.
    float attackBufValue = 0;
    int bufKeepTurn = 0;
    SpawnTiming spawnTiming;
};
