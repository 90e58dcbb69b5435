#pragma once

#include "battle/framework/records/AdjustParam.h"

/// The tuning of the gravity boss and of the slime-birthing boss, which shares it. Every value comes from the asset.
class Em018AdjustParam : public AdjustParam
{
public:
    float RotRate = 0;
    float MoveSpd = 0;     ///< Units per second.
    float MoveTimeOut = 0; ///< Seconds.
    float PunchDist = 0;
    float VacuumTime = 0;
    float VacuumSpd = 0;
    float VacuumDist = 0;
    float VacuumUpTime = 0;
    float VacuumUpSpd = 0;
    float VacuumUpDist = 0;
    float AbaddonTh = 0;
    float AbaddonThVH = 0;
    float ChoJyuBarrierHpRate = 0;
};
