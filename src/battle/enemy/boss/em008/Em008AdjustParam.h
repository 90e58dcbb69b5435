#pragma once

#include "battle/framework/records/AdjustParam.h"
#include "core/Core.h"

/// The crab's tuning: its missiles, its down and the water crab's serious mood.
class Em008AdjustParam : public AdjustParam
{
public:
    float DownRolling = 0;
    float DownMissile = 0;
    float DamageRateDown = 0; ///< Its defence rate while it lies down.
    float MissileDelay = 0;   ///< Frames between the missiles of one volley.
    float MissileInitRange = 0;
    float MissileMaxRange = 0;  ///< The volley's marker.
    float MissileRangeDark = 0; ///< The first ring of the dark crab's volley.
    int MissileNum = 21;
    int MissileNumN = 20;
    int MissileTurn = 3; ///< Player turns from a sign to its missile.
    int MissileNumAnger = 20;
    int MissileNumAngerN = 0;
    int MissileTurnAnger = 2;
    int BlankTurn = 1; ///< Added to `MissileTurn` for the volley's countdown.
    float MissileSize = 1.0f;
    float BeSeriousHpRatioWater = 0.3f;
};
