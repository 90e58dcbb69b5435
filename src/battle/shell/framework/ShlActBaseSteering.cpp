/*
 * Steers a shell in three ways: it turns the velocity along a wall, chases a point on a quadratic
 * curve, or turns toward the target at a limited rate. The curve needs InitSplineHoming before
 * MoveSplineHoming, because both work on the same three control points and progress, and
 * ChaseSplinePoint turns these into a velocity. Only the start of the curve writes the position,
 * and only X and Z.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/math/MathExt.h"

namespace shl_act_steering
{
constexpr float ProbeRadius = 0.5f;
constexpr float ProbeLength = 100;
constexpr float FallbackRange = 10;
constexpr float EndPointDrift = 0.1f;
constexpr float HomingDeadZone = 0.01f;
} // namespace shl_act_steering

bool ShlActBase::DoAlongWall(const BgHitInfo& wall)
{
    const Ref<PlayerBase> player = Shl()->ParentUnit.As<PlayerBase>();
    if (!ActParam->AlongWall || (player && !player->IsAngleAssist()))
    {
        return false;
    }
    const Vec3 line = engine::Cross(wall.HitNormal, Vec3::Up);
    const float angle = engine::Angle(line, Unit->Velocity.Normalized());
    // With a LimitAngle of 30, contacts at 0 to 30 and at 150 to 180 degrees from the wall line
    // slide, while a head-on 90 is refused. The line can point either way, so above 90 it is
    // reversed to keep the shell going forward.
    if (angle > ActParam->LimitAngle && angle < 180 - ActParam->LimitAngle)
    {
        return false;
    }
    Unit->Velocity = (angle > 90 ? -line : line) * Unit->Velocity.Length();
    return true;
}

Vec3 ShlActBase::FindSplineEnd() const
{
    using namespace shl_act_steering;
    if (const Ref<UnitBase> target = Unit->TargetUnit())
    {
        return target->Position;
    }
    const Ref<UnitBase> parent = Shl()->ParentUnit;
    const Vec3 forward = SorvaneLibrary::MathExt::GetAxisZ(parent->Rotation);
    BgHitInfo wall;
    const bool meetsWall =
        BgCollision::Instance()->IsHit(parent->Position, parent->Position + forward * ProbeLength, ProbeRadius, wall);
    return meetsWall ? wall.HitPos : parent->Position + forward * FallbackRange;
}

void ShlActBase::InitSplineHoming(float initialProgress, float middleDistance)
{
    SplinePos0 = FindSplineEnd();
    SplinePos2 = Shl()->ParentUnit->Position;
    // A negative middleDistance means half the way: ends 8 apart give 4. The middle point lies
    // along the current velocity, so the curve leaves the parent in the direction the shell
    // already flies.
    const float reach = middleDistance < 0 ? engine::Distance(SplinePos2, SplinePos0) / 2 : middleDistance;
    SplinePos1 = SplinePos2 + Unit->Velocity.Normalized() * reach;
    Unit->Position.x = SplinePos2.x;
    Unit->Position.z = SplinePos2.z;
    SplineProgress = initialProgress;
    ChaseSplinePoint(false);
}

bool ShlActBase::MoveSplineHoming(float speed, bool moveY)
{
    if (const Ref<UnitBase> target = Unit->TargetUnit())
    {
        // Closes a tenth of the remaining gap per call, so a gap of 10 becomes 9, then 8.1.
        // Without a target the end point stays where it was.
        SplinePos0 = engine::Lerp(SplinePos0, target->Position, shl_act_steering::EndPointDrift);
    }
    SplineProgress += DeltaTime60 * speed;
    ChaseSplinePoint(moveY);
    return SplineProgress >= 1;
}

void ShlActBase::ChaseSplinePoint(bool moveY) const
{
    const float done = SplineProgress;
    const float left = 1 - done;
    // SplinePos2 is the start and SplinePos0 the end: progress 0 weighs them 1 and 0, progress 0.5
    // gives 0.25 each and 0.5 to the middle point.
    const Vec3 point = SplinePos0 * (done * done) + SplinePos1 * (2 * done * left) + SplinePos2 * (left * left);
    Unit->Velocity = (point - Unit->Position) * ActParam->ActionPhysicsParam.SpeedXZ.Value;
    if (!moveY)
    {
        Unit->Velocity.y = 0;
    }
}

void ShlActBase::MoveSpeedHoming()
{
    const Ref<UnitBase> target = Unit->TargetUnit();
    // So close to the target the direction is near zero and gives no usable heading, so rotation
    // and velocity stay as they are.
    if (!target || engine::Distance(target->Position, Unit->Position) <= shl_act_steering::HomingDeadZone)
    {
        return;
    }
    const Quat goal = MathExt::LookAtYZ(Unit->Rotation, Vec3::Up, target->Position - Unit->Position);
    Unit->Rotation = MathExt::LerpConstant(Unit->Rotation, goal, ActParam->float0 * DeltaTime60);
    Unit->Velocity = MathExt::GetAxisZ(Unit->Rotation) * Unit->Velocity.Length();
}
