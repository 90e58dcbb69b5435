/*
 * Steers the light boss's shells. The common act aims once, at launch, and flies straight. The
 * homing act fixes a quadratic curve on its first Move and then walks along it by a progress value
 * until that reaches 1. Its target is read only once, so a unit that moves away is not followed.
 */
#include "battle/shell/enemy/em024/ShlActEm024.h"

#include "battle/enemy/boss/em024/Em024.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/enemy/common/ShlEmCommon.h"
#include "core/math/MathExt.h"

REFLECT(ShlActEm024Common, ShlActEmCommon);
REFLECT(ShlActEm024Sp01HomingMove, ShlActBase);
REFLECT(ShlActEm024Sp01Move, ShlActBase);

void ShlActEm024Common::Init()
{
    ShlActEmCommon::Init();
    shl = Unit.As<ShlEmCommon>();
    Em = shl ? shl->ParentUnit.As<Em024>() : nullptr;
    if (Em && Em->TargetUnit())
        Dir = Em->TargetUnit()->Position - Unit->Position;
    // A state with a turn mode of its own keeps the rotation and velocity it has from the base
    // Init.
    if (ActParam->TurnTo == ShlActParam::TURN_MODE::NONE)
    {
        Unit->Rotation = MathExt::LookAtYZ(Unit->Rotation, Vec3::Up, Dir);
        Unit->Velocity = MathExt::GetAxisZ(Unit->Rotation).Normalized() * ActParam->ActionPhysicsParam.SpeedXZ.Value;
    }
}

void ShlActEm024Sp01HomingMove::Init()
{
    ShlActBase::Init();
    Rno = RNO::INIT;
    Unit->Acceleration = {};
    Em = Shl()->ParentUnit.As<Em024>();
    Unit->SetTargetUnit(Em ? Em->TargetUnit() : nullptr);
}

void ShlActEm024Sp01HomingMove::Move()
{
    ShlActBase::Move();
    switch (Rno)
    {
    case RNO::INIT:
        Rno = RNO::MOVE;
        // Without a boss or a target there is nowhere to fly.
        if (!Em || !Unit->TargetUnit())
        {
            Rno = RNO::END;
            EndAction();
            return;
        }
        Em024InitSplineHoming(StartProgress, MiddleDistance);
        break;
    case RNO::MOVE:
        if (Em024MoveSplineHoming(Speed))
        {
            Rno = RNO::END;
            EndAction();
        }
        break;
    case RNO::END: break;
    }
}

// Discards the base class's answer: the attack always counts as accepted.
bool ShlActEm024Sp01HomingMove::OnAttack(HitInfo& mine, HitInfo& other)
{
    ShlActBase::OnAttack(mine, other);
    return true;
}

// The curve is stored backwards: point 0 is the target and point 2 the mouth, or the boss's own
// node if it has no mouth. Unit->Velocity must still hold the launch direction here, since
// FollowCurve overwrites it.
void ShlActEm024Sp01HomingMove::Em024InitSplineHoming(float initialProgress, float middleDistance)
{
    SplinePos0 = Unit->TargetUnit()->Position;
    const Ref<engine::Node> mouth = Em->FindTransform("Mouth");
    SplinePos2 = UnitUtil::FromDispPosition(mouth ? mouth->Position() : Em->GetNode()->Position());
    SplinePos1 = SplinePos2 + Unit->Velocity.Normalized() * middleDistance;
    Unit->Position = SplinePos2;
    SplineProgress = initialProgress;
    FollowCurve();
}

bool ShlActEm024Sp01HomingMove::Em024MoveSplineHoming(float speed)
{
    // From 0.025 in steps of 0.015, the end is about 65 frames away when DeltaTime60 is 1.
    SplineProgress += DeltaTime60 * speed;
    FollowCurve();
    return SplineProgress >= 1;
}

void ShlActEm024Sp01HomingMove::FollowCurve()
{
    const float done = SplineProgress;
    const float left = 1 - done;
    // At a progress of 0.5 the target, middle and mouth weigh 0.25, 0.5 and 0.25.
    const Vec3 point = SplinePos0 * (done * done) + SplinePos1 * (2 * done * left) + SplinePos2 * (left * left);
    constexpr float FramesPerSecond = 60;
    // Must precede the position change, because it needs the distance still to go. Only x and z
    // are then set from the curve; the height is not.
    Unit->Velocity = (point - Unit->Position) / FramesPerSecond;
    Unit->Position.x = point.x;
    Unit->Position.z = point.z;
}

void ShlActEm024Sp01Move::Init()
{
    ShlActBase::Init();
    Rno = RNO::MOVE;
}
