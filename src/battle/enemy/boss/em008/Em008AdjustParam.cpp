/*
 * Registers the crab's tuning with the reflection system; a listed name must match a member of the
 * class exactly.
 */
#include "battle/enemy/boss/em008/Em008AdjustParam.h"

REFLECT(Em008AdjustParam, AdjustParam,
        FIELDS(DownRolling, DownMissile, DamageRateDown, MissileDelay, MissileInitRange, MissileMaxRange,
               MissileRangeDark, MissileNum, MissileNumN, MissileTurn, MissileNumAnger, MissileNumAngerN,
               MissileTurnAnger, BlankTurn, MissileSize, BeSeriousHpRatioWater));
