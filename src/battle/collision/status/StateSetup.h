#pragma once

#include "core/Core.h"

/// How ailment gauges and resistances move, in hundredths of a full gauge.
class StateSetup : public engine::Asset
{
public:
    // Gauge lost in each round of the players' turns.
    int TurnResistStun = 100;
    int TurnResistBurning = 5;
    int TurnResistFreeze = 5;
    int TurnResistPoison = 5;
    // Resistance gained each time the ailment starts.
    int AddResistStun = 30;
    int AddResistBurning = 0;
    int AddResistFreeze = 40;
    int AddResistPoison = 40;
    // Gained resistance lost in each round.
    int DecResistStun = 5;
    int DecResistBurning = 0;
    int DecResistFreeze = 5;
    int DecResistPoison = 5;
    /// The percentage by which poison cuts healing.
    int DecRecoverHpRatioPoison = 50;
};
