#pragma once

#include "core/Core.h"
#include "core/ToggleValue.h"

/// The motion values that an act imposes on its unit when it starts; each applies only while its toggle is on.
struct PhysicsParam
{
    ToggleFloat SpeedXZ{0.0f};
    ToggleFloat SpeedY{0.0f};
    ToggleFloat Acceleration{0.0f};
    ToggleFloat Gravity{0.0f};
    ToggleFloat Friction{0.0f};
    ToggleFloat Reflection{2.0f};
    ToggleVector3 AngularVelocity;
    ToggleFloat AngularFriction{0.5f};
    ToggleFloat SpinAngularVelocityMin{0.1f};
    ToggleFloat SpinAngularVelocityMax{10.0f};
};
