/*
 * Gives body blows a base speed and timeout plus a bonus range: with the defaults, speeds run from
 * 15 to 20.
 */
#pragma once

#include "battle/framework/records/AdjustParam.h"

/// Default speeds of the damage reactions.
class BattleCommonParam : public AdjustParam
{
public:
    float DefaultShrinkSpeed = 5;
    float DefaultBodyBlownBaseSpeed = 15;
    float DefaultBodyBlownBonusSpeedMin = 0;
    float DefaultBodyBlownBonusSpeedMax = 5;
    float DefaultBodyBlownBaseTimeout = 15;
    float DefaultBodyBlownBonusTimeoutMin = 0;
    float DefaultBodyBlownBonusTimeoutMax = 10;
};
