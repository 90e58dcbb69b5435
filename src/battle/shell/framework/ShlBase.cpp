/*
 * Runs a shell's frame, its changes of act, its ties to the parent and the attached unit, and its
 * lock-on countdown. Move updates the flow before the act, the velocity, the collisions and the
 * sequences; MoveSecond tests for walls and eases the displayed pose, which MoveExit writes to the
 * node, and MoveAfter adds to the elapsed time. OnFsmEnter turns a flow state into an act. Enemy
 * and friend lists come from the parent, so a shell without one has none.
 */
#include "battle/shell/framework/ShlBase.h"

#include "battle/character/PlayerBase.h"
#include "battle/character/VelocityCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/StateData.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/sequence/Sequences.h"
#include "battle/shell/act/GenericShlActs.h"
#include "battle/shell/framework/FsmComponentShlState.h"
#include "battle/shell/framework/ShlManager.h"
#include "battle/stage/StageCtrl.h"
#include "core/math/MathExt.h"

REFLECT(ShlBase, UnitBase, OPTIONAL_FIELDS(CollisionSequecne));

namespace shl_base
{
constexpr float NoTargetDistance = 99;
constexpr float ArrivalDistance = 0.5f;
constexpr float CloseDistance = 1;
constexpr float MiddleDistance = 3;
} // namespace shl_base

void ShlBase::Move()
{
    // Cleared before the flow and the act run, so a flag they raise holds for the rest of the
    // frame and has to be raised again in the next one.
    InstantFlag = 0;
    UnitBase::Move();
    Fsm->CallUpdate();
    ShlActionManager->Move();
    VelocityCtrl->UpdateVelocity();
    CollisionManager->SetMotionFrame(ElapsedTime);
    CollisionManager->Move(Busy());
    VfxSequenceCtrlBody->Move();
    ShlManager->Move();
    QuakeSequenceCtrlMain->Move(MotionCtrl);
    QuakeSequenceCtrlSub->Move(MotionCtrl);
    if (EraseReq)
    {
        Kill();
    }
}

void ShlBase::MoveSecond()
{
    ShlActionManager->MoveSecond();

    const Vec3 offset{0, 0, UnitSetup->BgCollisionOfsZ};
    BgHitInfo wall;
    // Tests the whole path from the old to the new position, so a fast shell cannot jump over a
    // thin wall between two frames.
    if (BgCollision::Instance()->IsHit(OldPosition + offset, Position + offset, UnitSetup->BgCollisionSize, wall, this))
    {
        OnScrPush(wall);
        OnPostScrPush(wall);
    }

    const float frames = DeltaTime60();
    DispRotation = SorvaneLibrary::MathExt::LerpConstant(DispRotation, Rotation, DispRotationInterSpeed * frames);
    DispPosition = engine::MoveTowards(DispPosition, Position, DispPositionInterSpeed * frames);
}

void ShlBase::MoveExit()
{
    GetNode()->SetPosition(UnitUtil::ToDispPosition(DispPosition));
    GetNode()->SetRotation(UnitUtil::ToDispRotation(DispRotation, DispRotationBlendRate));
}

void ShlBase::MoveAfter()
{
    UnitBase::MoveAfter();
    ShlActionManager->MoveAfter();
    ElapsedTime += DeltaTime60();
}

void ShlBase::Final()
{
    UnitBase::Final();
    ShlActionManager->Final();
    Detach();
    VfxSequenceCtrlBody->Final();
    ShlManager->Final();
    QuakeSequenceCtrlMain->Final();
    QuakeSequenceCtrlSub->Final();
    CameraSequenceCtrl->Final();
    if (UnitParam)
    {
        // Others may still read a shell that is gone, so it keeps a copy that the pool cannot hand out again.
        std::exchange(UnitParam, New<::UnitParam>(*UnitParam))->Push();
    }
    // Undoes the registration made in Init; otherwise a finished shell would still be called on
    // each turn change.
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
    {
        stage->OnTurnEnter.Remove(this, &ShlBase::OnTurnEnterShlBase);
    }
}

void ShlBase::OnFsmEnter(Ref<SorvaneLibrary::Fsm> fsm)
{
    UnitBase::OnFsmEnter(fsm);
    // Cleared before the new act is set, so an end reported by the previous act cannot count for
    // this one.
    fsm->SetParameter("IsActionEnd", false);
    const Shared<FsmComponentShlState> state = FindStateData<FsmComponentShlState>(*fsm);
    // A state without shell data leaves the running act in place.
    if (!state)
    {
        return;
    }
    if (state->ActionName.empty())
    {
        ShlActionManager->SetAction<ShlActDefault>(state->ShlParam, fsm);
    }
    else
    {
        ShlActionManager->SetAction(state->ActionName, state->ShlParam, fsm);
    }
}

Shared<ShlActBase> ShlBase::CurrentAct() const
{
    return ShlActionManager ? ShlActionManager->CurrentAction : nullptr;
}

UnitList ShlBase::EnemyUnits()
{
    return ParentUnit ? ParentUnit->EnemyUnits() : UnitList();
}

UnitList ShlBase::TargetableEnemyUnits()
{
    return ParentUnit ? ParentUnit->TargetableEnemyUnits() : UnitList();
}

UnitList ShlBase::FriendUnits()
{
    return ParentUnit ? ParentUnit->FriendUnits() : UnitList();
}

ShlList* ShlBase::AttachList() const
{
    // A negative attach type becomes a huge index in this cast, so the bounds check below rejects
    // it too and the callers see no list.
    const auto type = static_cast<size_t>(ShlSetup()->AttachParam.AttachType);
    return AttachUnit && type < AttachUnit->AttachedShlList.size() ? &AttachUnit->AttachedShlList[type] : nullptr;
}

// The old list must be left first, because AttachList looks the list up through AttachUnit. A null
// unit therefore only detaches, and a unit without a list for this type is remembered but becomes
// neither target nor ignored.
void ShlBase::Attach(Ref<UnitBase> unit)
{
    Detach();
    AttachUnit = unit;
    ShlList* shells = AttachList();
    if (!shells)
    {
        return;
    }
    // The count is checked as well, since front() must not be called on an empty list. The front
    // entry is the oldest because new shells are added after it.
    if (shells->IsFull() && shells->Count() > 0)
    {
        if (const Ref<ShlBase> oldest = shells->list.front())
        {
            oldest->IsDead = true;
            oldest->OverrideMyAttach();
            shells->Remove(oldest);
        }
    }
    shells->Add(this);
    SetTargetUnit(unit);
    CollisionManager->IgnoreList.push_back(unit);
}

void ShlBase::Detach()
{
    if (ShlList* shells = AttachList())
    {
        shells->Remove(this);
    }
    AttachUnit = nullptr;
}

float ShlBase::Combine(const Rates& rates) const
{
    // With a parent rate of 1.5 and a shell rate of 2, CREATE gives 3; the other modes, REALTIME
    // included, give 2.
    const bool countsParent = AtkDamageRateCalcType == ATK_DAMAGE_RATE_CALC_TYPE::CREATE;
    return countsParent ? rates.Product() : rates[ATK_DAMAGE_RATE::SHL];
}

void ShlBase::OnTurnEnterShlBase()
{
    if (!ShlSetup()->BuffNoSync && ParentUnit && ParentUnit->BuffParam && InitBuffCount != 0)
    {
        BuffParam = New<::BuffParam>(ParentUnit->BuffParam);
    }
}

void ShlBase::SetLockOnTargetUnit(float range, bool half)
{
    const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>();
    if (!player)
    {
        return;
    }
    const Ref<UnitBase> target =
        player->GetLockOnTargetUnit(CharacterBase::LockOnType::ZDistance, player->FlickDir, range);
    targetDistance =
        target ? engine::Distance(Position, target->Position) * (half ? 0.5f : 1.0f) : shl_base::NoTargetDistance;
}

bool ShlBase::IsApproachTargetUnit(float dt)
{
    return IsApproachTargetUnitDeltaDistance(Velocity.Length() * dt);
}

bool ShlBase::IsApproachTargetUnitDeltaDistance(float distance)
{
    if (const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>(); player && !player->IsFlickAssist())
    {
        return false;
    }
    // Counts down the distance travelled and does not measure again, so call it once per step.
    // From 4, steps of 0.5 arrive on the seventh call, at 0.5. With flick assist off nothing is
    // subtracted.
    targetDistance -= distance;
    return targetDistance <= shl_base::ArrivalDistance;
}

// Distances up to 1 give level 0, up to 3 level 1 and beyond that level 2, so the level drops as
// the countdown runs.
int ShlBase::GetAttackLevelToTargetUnit() const
{
    if (targetDistance <= shl_base::CloseDistance)
    {
        return 0;
    }
    return targetDistance <= shl_base::MiddleDistance ? 1 : 2;
}
