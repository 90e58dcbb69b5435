/*
 * Flies one torn-off joint through the air as a shell, bouncing and tumbling, then shrinks it and
 * ends. Init hangs the joint on the shell's own node and sets the launch, Move advances the flight
 * and the fade by one shared timer, and MoveExit and MoveAfter bring the node and the joint into
 * line with the result.
 */
#include "battle/character/joint/ShlJointCrush.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/UnitUtil.h"
#include "core/math/FixedPoint.h"

#include <algorithm>

namespace shl_joint_crush
{
constexpr float SpreadAngle = 30;
constexpr float LaunchSpeedMax = 0.2f;
constexpr float Gravity = -0.01f;
constexpr float Bounce = -0.8f;
constexpr float TumbleSpeed = 30;
constexpr float TumbleFriction = 0.3f;
constexpr float FlightFrames = 120;
constexpr float FadeFrames = 15;
} // namespace shl_joint_crush

REFLECT(ShlJointCrush, ShlBase);

void ShlJointCrush::Init()
{
    using namespace shl_joint_crush;
    ShlBase::Init();
    if (Joint)
    {
        // The joint is put exactly on the shell's node, so moving the node moves the part. The
        // flight then starts at height 1, whatever height the joint had.
        Joint->SetParent(GetNode(), true);
        Joint->SetLocalRotation(Quat::Identity);
        Joint->SetLocalPosition(Vec3::Zero);
        Position = UnitUtil::FromDispPosition(GetNode()->Position());
        Position.y = 1;
    }

    const Quat spread = Quat::AngleAxis(engine::Random::Range(-SpreadAngle, SpreadAngle), Vec3::Up);
    // The limit comes before the random factor: a blow of 0.5 is cut to 0.2 and launches at 0.1 to
    // 0.16, while one of 0.1 launches at 0.05 to 0.08.
    CrushVelocity = CrushVelocity.Normalized() * std::min(CrushVelocity.Length(), LaunchSpeedMax);
    Velocity = spread * CrushVelocity * engine::Random::Range(0.5f, 0.8f);
    Friction = 0.001f;
    AngVel = TumbleSpeed;
    Acceleration.y = Gravity;

    // The parts freeze with the hit that broke them.
    if (ParentUnit && ParentUnit->DeltaTimeCtrl)
    {
        for (const auto slot : {DeltaTimeCtrl::HIT_STOP_INDIVIDUAL, DeltaTimeCtrl::HIT_SLOW_INDIVIDUAL})
            DeltaTimeCtrl->Work[slot] = ParentUnit->DeltaTimeCtrl->Work[slot];
    }
}

void ShlJointCrush::Move()
{
    ShlBase::Move();
    // Only a falling part is turned round; one still below the floor but already rising would
    // otherwise be sent down again. A fall of -0.1 becomes a rise of 0.08.
    if (Position.y <= 0 && Velocity.y < 0)
        Velocity.y *= shl_joint_crush::Bounce;
    Tumble();

    Timer += DeltaTime60();
    if (Rno == RNO::FADE)
    {
        Fade();
    }
    else if (Rno == RNO::MOVE && Timer > shl_joint_crush::FlightFrames)
    {
        Rno = RNO::FADE;
        // The timer starts over because Fade measures its own 15 frames with it.
        Timer = 0;
    }
}

void ShlJointCrush::Tumble()
{
    // At one unit a frame, 30 falls by 0.3 each time and reaches 0 after 100 frames, before the
    // 120 frames of flight are over.
    AngVel = std::max(AngVel - shl_joint_crush::TumbleFriction * DeltaTime60(), 0.0f);
    // The axis lies across the direction of flight, so the part rolls the way it is moving.
    const Vec3 axis = MathExt::GetAxisX(MathExt::LookAtZY(Quat::Identity, Velocity, Vec3::Up));
    Rotation = Quat::AngleAxis(AngVel * DeltaTime60(), axis) * Rotation;
}

void ShlJointCrush::Fade()
{
    // The scale runs from the joint's own to 0.1: a part of scale 1 is at 0.55 halfway through.
    if (Joint)
        Joint->SetLocalScale(engine::Lerp(OrgScale, Vec3::One * 0.1f, Timer / shl_joint_crush::FadeFrames));
    else
        Log::Info("ShlJointCrush.Move(): Joint is null!");
    if (Timer > shl_joint_crush::FadeFrames)
        Rno = RNO::END;
}

bool ShlJointCrush::OnScrPush(const BgHitInfo& wall)
{
    // Reflected before the base class handles the push, so the base already sees the new
    // direction.
    Velocity = engine::Reflect(Velocity, wall.HitNormal);
    return ShlBase::OnScrPush(wall);
}

void ShlJointCrush::MoveExit()
{
    // Position is kept in battle coordinates and has to be converted for the node.
    GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
    GetNode()->SetRotation(Rotation);
}

void ShlJointCrush::MoveAfter()
{
    ShlBase::MoveAfter();
    if (!Joint)
        return;
    // Set again each frame, replacing the zero position from Init and whatever else has moved the
    // joint since.
    Joint->SetLocalPosition(Offset);
    Joint->SetLocalRotation(Quat::Identity);
}
