#pragma once

#include "core/Core.h"

class UnitBase;

/// Moves and spins a unit by its velocity, friction and acceleration, on the unit's own clock.
class VelocityCtrl : public engine::Component
{
public:
    void UpdateVelocity();
    /// Applies friction to the horizontal velocity only, without moving the unit.
    void CalcFrictionXZ();

    Ref<UnitBase> Unit;
    bool IsStop = false; ///< The last step found the unit at rest.

private:
    void UpdateSpin(float deltaTime);
};
