#pragma once
// An ally's rush to a point: it sets off at a speed that friction brings to rest exactly there, trailing an effect
// that keeps pointing the way the rush set off.

#include "battle/framework/UnitBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"

namespace ally_rush
{
inline VfxHandle PlayTrail(const UnitBase& unit)
{
    return VfxSystem::Instance()->Play("efp_goreirush_00", Vec3::Zero, Quat::Identity, Vec3::One, unit.DeltaTimeCtrl);
}

/// Sends the unit at its target point so that it stops there after `frames`.
inline void Launch(UnitBase& unit, float frames)
{
    const Vec3 toTarget = unit.TargetPos - unit.Position;
    const float distance = toTarget.Length();
    unit.Velocity = toTarget.Normalized() * (2 * distance / frames);
    unit.Friction = 2 * distance / (frames * frames);
}

/// Keeps `trail` on the unit; `setOff` holds the first speed the rush had, which the trail points along.
inline void FollowWithTrail(const UnitBase& unit, Vec3& setOff, const VfxHandle& trail)
{
    if (setOff == Vec3::Zero)
        setOff = unit.Velocity;
    if (!trail)
        return;
    trail->GetNode()->SetPosition(UnitUtil::ToDispPosition(unit.Position));
    trail->GetNode()->SetRotation(
        UnitUtil::ToDispRotation(SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, setOff.Normalized()), 1));
}
} // namespace ally_rush
