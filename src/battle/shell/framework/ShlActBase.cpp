/*
 * Turns the data of a shell's flow state into motion, effects, collision shapes and spawned
 * shells. Init applies the state once, Move keeps the shell on its attach unit and steps the
 * sequences, and Final ends what belongs to the state. The hit callbacks report back through flow
 * parameters and queue further shells. Effects, sounds and quakes have separate controllers for
 * the main and the sub flow, so that one flow's state can end without cutting off the other's.
 */
#include "battle/shell/framework/ShlActBase.h"

#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/sequence/Sequences.h"
#include "battle/shell/framework/ShlManager.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

REFLECT(ShlActBase, ActionBase);

void ShlActBase::Init()
{
    ActionBase::Init();
    Unit->SetBusy(ActParam->Busy);
    ApplyPhysics(ActParam->ActionPhysicsParam);
    StartSequences();
    QueueShells(ShlSequence::CREATE_TYPE::IMMEDIATE, nullptr);
    StartCollision();
    // Without a positive timeout, one set earlier stays in force.
    if (ActParam->Timeout > 0)
    {
        Unit->SetTimeout(ActParam->Timeout);
    }
    if (ActParam->ResetElapsedTime)
    {
        Shl()->ElapsedTime = 0;
        Unit->CollisionManager->UpdateUID();
    }
    // Comes last, so a state that kills the shell has still queued its immediate shells and
    // started its effects.
    if (ActParam->Kill)
    {
        Unit->IsDead = true;
    }
}

// A value whose toggle is off is left as the previous state set it. The order matters: SpeedXZ
// replaces the whole velocity, height included, and SpeedY then sets the height. Facing (0, 0, 1)
// with speeds 2 and 1 gives (0, 1, 2).
void ShlActBase::ApplyPhysics(const PhysicsParam& physics) const
{
    const Vec3 forward = MathExt::GetAxisZ(Unit->Rotation);
    if (physics.SpeedXZ.Toggle)
    {
        Unit->Velocity = forward * physics.SpeedXZ.Value;
    }
    if (physics.SpeedY.Toggle)
    {
        Unit->Velocity.y = physics.SpeedY.Value;
    }
    if (physics.Acceleration.Toggle)
    {
        // Acceleration runs along the velocity just set, so a negative value brakes: at (0, 0, 2),
        // -0.1 gives (0, 0, -0.1). A shell at rest has no such direction and uses its facing.
        const Vec3 direction = Unit->Velocity.Length() > MathExt::Epsilon ? Unit->Velocity.Normalized() : forward;
        Unit->Acceleration = direction * physics.Acceleration.Value;
    }
    if (physics.Friction.Toggle)
    {
        Unit->Friction = physics.Friction.Value;
    }
    if (physics.AngularVelocity.Toggle)
    {
        Unit->AngularVelocity = physics.AngularVelocity.Value;
    }
    if (physics.AngularFriction.Toggle)
    {
        Unit->AngularFriction = physics.AngularFriction.Value;
    }
}

// Body effects and camera rows go to one controller each, whichever flow runs the act, and Final
// below does not end them.
void ShlActBase::StartSequences() const
{
    for (const auto& row : ActParam->ActionVfx)
    {
        ActionVfxCtrl()->SetVfxSequence(row);
    }
    for (const auto& row : ActParam->BodyVfx)
    {
        Unit->VfxSequenceCtrlBody->SetVfxSequence(row);
    }
    for (const auto& row : ActParam->SE)
    {
        ActionSeCtrl()->SetSeSequence(row);
    }
    for (const auto& row : ActParam->Quake)
    {
        QuakeCtrl()->SetQuakeSequence(row);
    }
    for (const auto& row : ActParam->Camera)
    {
        Unit->CameraSequenceCtrl->SetCameraSequence(row);
    }
}

void ShlActBase::StartCollision() const
{
    if (ActParam->UpdateCollisionUID)
    {
        Unit->CollisionManager->UpdateUID();
    }
    if (ActParam->CollisionSequence)
    {
        // FORCE_KEEP leaves the UID alone, so it changes here only when the state asks for it
        // above.
        Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequence, 0,
                                                     CollisionManager::UID_OVERRIDE::FORCE_KEEP);
    }
}

void ShlActBase::Move()
{
    // Following comes before Turn, which aims from the new position and, in a turning state, has
    // the last word on the rotation.
    FollowAttachUnit();
    Unit->VfxSequenceCtrlActionMain->Move();
    Unit->VfxSequenceCtrlActionSub->Move();
    Unit->SeSequenceCtrlActionMain->Move();
    Unit->SeSequenceCtrlActionSub->Move();
    Unit->CameraSequenceCtrl->Move();
    Turn();
}

void ShlActBase::FollowAttachUnit() const
{
    const Ref<ShlBase> shell = Shl();
    const ShlSetup::ShlAttachParam& attach = shell->ShlSetup()->AttachParam;
    if (!attach.IsAttached)
    {
        return;
    }
    if (!shell->AttachUnit)
    {
        // An attached shell does not outlive its unit. A joint name that is not found, in
        // contrast, just leaves the pose as it was.
        shell->IsDead = true;
    }
    else if (attach.AttachJoint.empty())
    {
        shell->Position = shell->AttachUnit->Position;
        shell->Rotation = shell->AttachUnit->Rotation;
    }
    else if (const Ref<engine::Node> joint = shell->AttachUnit->FindTransform(attach.AttachJoint))
    {
        // The joint gives a display position, which has to be converted before it can serve as the
        // shell's own.
        shell->Position = UnitUtil::FromDispPositionBug(joint->Position());
        shell->Rotation = joint->Rotation();
    }
}

void ShlActBase::Turn() const
{
    if (ActParam->TurnTo == ShlActParam::TURN_MODE::NONE)
    {
        return;
    }
    const bool byVelocity = ActParam->TurnTo == ShlActParam::TURN_MODE::VELOCITY;
    // Any mode other than NONE and VELOCITY aims at the target: from (1, 0, 1) to (4, 0, 5) the
    // goal is (3, 0, 4).
    const Vec3 goal = byVelocity ? Unit->Velocity : Unit->TargetPos - Unit->Position;
    Unit->Rotation = SorvaneLibrary::MathExt::LookAtYZ(Unit->Rotation, Vec3::Up, goal);
}

void ShlActBase::Final()
{
    ActionBase::Final();
    ActionVfxCtrl()->Final();
    ActionSeCtrl()->Final();
    // Keeps the state's shapes from staying active in the next one.
    Unit->CollisionManager->Clear();
    QuakeCtrl()->Final();
}

bool ShlActBase::IsMainFlow() const
{
    return Fsm->Kind == SorvaneLibrary::Fsm::FsmKind::MAIN;
}

Ref<VfxSequenceCtrl> ShlActBase::ActionVfxCtrl() const
{
    return IsMainFlow() ? Unit->VfxSequenceCtrlActionMain : Unit->VfxSequenceCtrlActionSub;
}

Ref<SeSequenceCtrl> ShlActBase::ActionSeCtrl() const
{
    return IsMainFlow() ? Unit->SeSequenceCtrlActionMain : Unit->SeSequenceCtrlActionSub;
}

Ref<QuakeSequenceCtrl> ShlActBase::QuakeCtrl() const
{
    return IsMainFlow() ? Unit->QuakeSequenceCtrlMain : Unit->QuakeSequenceCtrlSub;
}

void ShlActBase::QueueShells(ShlSequence::CREATE_TYPE type, Ref<UnitBase> attachUnit) const
{
    Unit->ShlManager->SetShlSequences(ActParam->Shl, type, attachUnit, SkillParam());
}

void ShlActBase::NoteHit(const HitInfo& other) const
{
    // The flow learns of the hit even when no unit is given, but shells spawned on a hit need one
    // to attach to.
    Fsm->SetParameter("IsHit", true);
    if (other.Unit)
    {
        QueueShells(ShlSequence::CREATE_TYPE::ON_HIT, other.Unit);
    }
}

bool ShlActBase::OnAttackResult(HitInfo& mine, HitInfo& other)
{
    // An attack that failed raises nothing, while OnBuff and OnDebuff below note each contact.
    if (mine.AttackSuccessful)
    {
        NoteHit(other);
    }
    return true;
}

bool ShlActBase::OnAttackCheck(HitInfo&, HitInfo& other)
{
    // Runs at the check, before the result is known, so it queues shells without raising "IsHit".
    QueueShells(ShlSequence::CREATE_TYPE::ON_HIT_CHECK, other.Unit);
    return true;
}

bool ShlActBase::OnBuff(HitInfo&, HitInfo& other)
{
    NoteHit(other);
    return true;
}

bool ShlActBase::OnDebuff(HitInfo&, HitInfo& other)
{
    NoteHit(other);
    return true;
}

bool ShlActBase::OnScrPush(const BgHitInfo& wall)
{
    // A contact turned into a slide is not reported to the flow, so grazing a wall does not
    // trigger transitions on "IsHitScr".
    if (DoAlongWall(wall))
    {
        return false;
    }
    Fsm->SetParameter("IsHitScr", true);
    return true;
}

void ShlActBase::OnCreateVfx(const VfxClipList& clips)
{
    VfxClip::PlaceVfx(clips, Unit);
}
