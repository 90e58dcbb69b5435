#pragma once

#include "ui/framework/widgets/StaminaBase.h"

/// The gauge of the stamina that dungeon floors cost.
class DungeonStamina : public StaminaBase
{
public:
    void SetDungeonData(engine::DateTime baseTime, int baseRemainTime, int nowStamina);
    /// Sets it from the player's record the first time, and afterwards only lets it catch up with the clock.
    void SetUp();
    /// Adds a whole gauge. One that is not yet set will get the refill with the player's record.
    void Refill();
};
