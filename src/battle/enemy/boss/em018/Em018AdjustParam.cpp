/*
 * Registers the tuning class, its base and its fields with the reflection system.
 */
#include "battle/enemy/boss/em018/Em018AdjustParam.h"

REFLECT(Em018AdjustParam, AdjustParam,
        FIELDS(RotRate, MoveSpd, MoveTimeOut, PunchDist, VacuumTime, VacuumSpd, VacuumDist, VacuumUpTime, VacuumUpSpd,
               VacuumUpDist, AbaddonTh, AbaddonThVH, ChoJyuBarrierHpRate));
