/*
 * Advances a unit by one step of braking and spin, or brakes its horizontal speed alone, and
 * records in IsStop whether friction has used up the speed.
 */
#include "battle/character/VelocityCtrl.h"

#include "battle/framework/UnitBase.h"

namespace velocity_ctrl
{
constexpr float SpinStopSpeed = 0.01f;
constexpr float HorizontalRestSpeed = 0.0000001f;
} // namespace velocity_ctrl

void VelocityCtrl::UpdateVelocity()
{
    if (!Unit)
        return;

    UnitBase& unit = *Unit;
    const float dt = unit.DeltaTime60();
    const Vec3 direction = unit.Velocity.Normalized();
    const float speed = unit.Velocity.Length();
    const float slowed = speed - unit.Friction * dt;

    // The exact travel of a uniformly braking body, so that a slide ends in the same place at any frame rate.
    IsStop = speed <= 0 || slowed <= 0;
    // While the unit keeps moving, speed 4 and friction 1 over a dt of 1 give 3.5; two steps of
    // 0.5 give 1.875 + 1.625, the same.
    if (!IsStop)
        unit.Position += unit.Velocity * dt - direction * (0.5f * unit.Friction * dt * dt);
    unit.Position += unit.Acceleration * (0.5f * dt * dt);

    // Acceleration comes after the brake, so a unit marked as stopped can still leave this step
    // with speed.
    unit.Velocity = direction * (IsStop ? 0 : slowed) + unit.Acceleration * dt;
    UpdateSpin(dt);
}

void VelocityCtrl::UpdateSpin(float deltaTime)
{
    UnitBase& unit = *Unit;
    unit.Rotation = unit.Rotation * Quat::Euler(unit.AngularVelocity * deltaTime);
    const float slowed = unit.AngularVelocity.Length() - unit.AngularFriction * deltaTime;
    unit.AngularVelocity =
        slowed > velocity_ctrl::SpinStopSpeed ? unit.AngularVelocity.Normalized() * slowed : Vec3::Zero;
}

void VelocityCtrl::CalcFrictionXZ()
{
    if (!Unit)
        return;

    const Vec3 horizontal{Unit->Velocity.x, 0, Unit->Velocity.z};
    const float speed = horizontal.Length();
    const float slowed = speed - Unit->Friction * Unit->DeltaTime60();
    // The tiny threshold keeps a near-zero vector from being normalised below.
    IsStop = speed <= velocity_ctrl::HorizontalRestSpeed || slowed <= 0;

    const Vec3 result = IsStop ? Vec3::Zero : horizontal.Normalized() * slowed;
    Unit->Velocity.x = result.x;
    Unit->Velocity.z = result.z;
}
