#pragma once

#include "battle/framework/UnitBase.h"

/// A turn about the vertical axis that starts fast and slows evenly to rest.
struct SlowingSpin
{
    SlowingSpin() = default;
    SlowingSpin(float degrees, float frames)
        : SpinFrame(frames), SpinVelocity(frames > 0 ? 2 * degrees / frames : 0),
          SpinFriction(frames > 0 ? SpinVelocity / frames : 0)
    {
    }

    void Step(UnitBase& unit, float frames)
    {
        const float degrees = SpinVelocity * frames - SpinFriction * frames * frames / 2;
        unit.Rotation = Quat::LookRotation(Quat::Euler(0, degrees, 0) * (unit.Rotation * Vec3::Forward), Vec3::Up);
        unit.DispRotation = unit.Rotation;
        SpinVelocity -= SpinFriction * frames;
        SpinFrame -= frames;
    }

    float SpinFrame = 0;    ///< Frames left.
    float SpinVelocity = 0; ///< Degrees per frame.
    float SpinFriction = 0; ///< Loss of speed per frame.
};
