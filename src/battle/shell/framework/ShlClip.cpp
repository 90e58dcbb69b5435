/*
 * Carries one queued spawn from waiting, through holding its shell, to its end. While in INIT,
 * Move hands over to Fire, which counts the delay, works out the pose and creates the shell; after
 * that Move only watches for the shell's erase request. A clip in MOVE without a shell goes to END
 * on its next Move, and cancelled, orphaned and failed spawns all leave by that path.
 */
#include "battle/shell/framework/ShlClip.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/math/MathExt.h"

bool ShlClip::Move()
{
    if (Rno == RNO::INIT)
    {
        return Fire();
    }
    if (ShlBase && ShlBase->EraseReq)
    {
        ShlBase->Kill();
    }
    if (!ShlBase || ShlBase->EraseReq)
    {
        Rno = RNO::END;
    }
    return false;
}

bool ShlClip::Fire()
{
    if (!ShlSequence || ShlSequence->CreateType == ::ShlSequence::CREATE_TYPE::NEVER)
    {
        return false;
    }
    if (!ParentUnit)
    {
        Rno = RNO::MOVE;
        return false;
    }
    // Time is added before the test, so at 1 per frame a delay of 3 fires on the third call, and a
    // delay of 0 on the first.
    Delay += ParentUnit->DeltaTime60();
    if (Delay < ShlSequence->Delay)
    {
        return false;
    }
    // Leaving INIT before the creation keeps a failed one from being tried again.
    Rno = RNO::MOVE;
    CalcSpawnPose();
    ShlBase = ::ShlBase::CreateShl(ShlSequence->ShlSetup, Position, Quat, ShlSequence->IntParam, ParentUnit, ParentShl,
                                   AttachUnit, SkillParam);
    return static_cast<bool>(ShlBase);
}

void ShlClip::CalcSpawnPose()
{
    const Ref<UnitBase> spawner = ParentShl ? Ref<UnitBase>(ParentShl) : ParentUnit;
    const Ref<PlayerBase> player = spawner.As<PlayerBase>();
    const bool followsFlick = player && ShlSequence->TurnTo == ::ShlSequence::TURN_TO::INPUT_DIR;
    const Vec3 facing = followsFlick ? player->FlickDir : MathExt::GetAxisZ(spawner->Rotation);
    Quat = MathExt::Normalized(MathExt::LookAtYZ(::Quat::Identity, Vec3::Up, facing) *
                               ::Quat::Euler(ShlSequence->Rotation));

    const Ref<engine::Node> joint = ShlSequence->Joint.empty() ? nullptr : spawner->FindTransform(ShlSequence->Joint);
    const Vec3 base = joint ? UnitUtil::FromDispPosition(joint->Position()) : spawner->Position;
    // Quat already includes the sequence's own Rotation, so the offset turns with that as well as
    // with the facing.
    Position = base + Quat * ShlSequence->Position;
}

void ShlClip::Stop()
{
    if (Rno == RNO::INIT && ShlSequence && ShlSequence->StopType == ::ShlSequence::STOP_TYPE::CHANGE_ACT)
    {
        Rno = RNO::MOVE;
    }
}

void ShlClip::Finish()
{
    // Only Fire sets ShlBase, and it has checked ShlSequence by then, so a shell here implies a
    // sequence.
    if (ShlBase && ShlSequence->KillType == ::ShlSequence::KILL_TYPE::KILL)
    {
        ShlBase->Kill();
    }
}
