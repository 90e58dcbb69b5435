/*
 * Gives battle units their shared behaviour: pose, time rate, timeout, targets, delayed sounds and
 * their place in the UnitManager's lists. Init has to run before Move, because it looks up the
 * components and bones that Move works with. Move then updates the time rate first, followed by
 * motion, timeout, centres and sounds. State machines created here join AllFsm, through which
 * parameters are broadcast and acts are pooled ahead. Final cuts the ties to shells and collision,
 * and OnDestroyed runs it if that has not happened yet.
 */
#include "battle/framework/UnitBase.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/act/FsmComponentActionState.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "ui/battle/BattleHudCharacterContext.h"

REFLECT(UnitBase, engine::Component);

namespace unit_base
{
constexpr int PositionShift = 8; ///< Synced positions lie on a grid of 1/256.

// Only a character with a BuffParam can be hidden; any other unit counts as visible.
bool IsHidden(Ref<UnitBase> unit)
{
    return unit.As<CharacterBase>() && unit->BuffParam &&
           (unit->BuffParam->IsBuff(SkillEffectID::AMBUSH) || unit->BuffParam->IsBuff(SkillEffectID::HATE_DOWN));
}

// Puts one act of each class that the flow names into the pool. Names without a known class are
// skipped, and the Holds check keeps a class used by several states from being added again.
void PoolActsOf(const SorvaneLibrary::FsmFlow& flow, ObjectPool<CharacterActBase>& pool)
{
    for (const auto& state : flow.States)
    {
        for (const auto& data : state.Datas)
        {
            const Shared<FsmComponentActionState> act = data.As<FsmComponentActionState>();
            const engine::ClassInfo* type = act ? engine::FindClass(act->ActionName) : nullptr;
            if (type && !pool.Holds(*type))
            {
                pool.Push(*type, 1);
            }
        }
    }
}

// Brings a revived unit's state machine back to life. A player with SHIFT_STATE_RESURRECT goes
// through the "ToResurrect" parameter and gets an effect; any other unit with that value is moved
// straight to "Footwork". NO_SHIFT_STATE leaves the state alone.
void ShiftToLife(Ref<UnitBase> unit, UnitBase::RESURRECT_TYPE shiftState)
{
    if (shiftState == UnitBase::RESURRECT_TYPE::SHIFT_STATE_RESURRECT && unit.As<PlayerBase>())
    {
        unit->Fsm->SetParameter("ToResurrect", true);
        VfxSystem::Instance()->Play("efp_resurrection_03")->SetConstraintTarget(unit->GetNode());
    }
    else if (shiftState != UnitBase::RESURRECT_TYPE::NO_SHIFT_STATE && unit->Fsm)
    {
        const Ref<EnemyBase> enemy = unit.As<EnemyBase>();
        // An enemy revived during its down keeps lying there with SHIFT_STATE_FW; other shift
        // kinds put it on its feet.
        const bool staysDown = shiftState == UnitBase::RESURRECT_TYPE::SHIFT_STATE_FW && enemy && enemy->IsInDown;
        unit->Fsm->ShiftState(staysDown ? "Down_fw" : "Footwork", 0);
    }
}
} // namespace unit_base

void UnitBase::OnCreated()
{
    getMaterials();
}

void UnitBase::OnDestroyed()
{
    // Takes the unit out of its UnitManager list, which would otherwise keep an entry for a
    // destroyed unit.
    ChangeMoveLine(UnitManager::MOVE_LINE::INVALID);
    if (!IsFinalCalled)
    {
        Final();
    }
}

void UnitBase::WarnSecondInstance() const
{
    const engine::ClassInfo* type = engine::FindClass(typeid(*this));
    // A class that is not registered has no ClassInfo, so the node's name stands in for it.
    Log::Warning("The singleton '{}' already exits.", type ? type->Name : GetNode()->Name);
}

void UnitBase::CreateComponent()
{
    DeltaTimeCtrl = GetNode()->AddComponent<::DeltaTimeCtrl>();
}

void UnitBase::Init()
{
    IsInitialized = true;
    OldPosition = Position;
    OldRotation = Rotation;
    HateTargetUnit = nullptr;
    DeltaTimeCtrl = GetComponent<::DeltaTimeCtrl>();
    if (DeltaTimeCtrl)
    {
        DeltaTimeCtrl->Init();
    }
    // Left null for units that are not characters; UpdateCenters then falls back to a centre
    // derived from Position.
    _ModelCenter = Ref<UnitBase>(this).As<CharacterBase>() ? FindTransform(DEF_CENTER_TRANS) : nullptr;
    ModelCenterPos = Vec3::Zero;
    CameraCenterPos = Vec3::Zero;
    InitBoundingTrans();
    BoundingSphereOfsZero = false;
    RandomExt.Init(0);
    RandomExtCritical.Init(0);
    PassThroughUnitList.clear();
    RequestedSeList.clear();
    if (UseHpGauge)
    {
        BattleHudCharacterContext = New<::BattleHudCharacterContext>();
    }
}

void UnitBase::InitBoundingTrans()
{
    BoundingTransList.clear();
    if (!UnitSetup)
    {
        return;
    }
    for (const ::UnitSetup::_BoundingTrans& sphere : UnitSetup->BoundingTrans)
    {
        // Spheres marked EmDieDemo and those whose bone is not found are left out, so
        // BoundingTransList can be shorter than the setup's list and its indexes need not match.
        if (const Ref<engine::Node> bone = sphere.EmDieDemo ? nullptr : FindTransform(sphere.Trans))
        {
            const Vec3 center = UnitUtil::FromDispPosition(bone->Position());
            // The bounds take twice SphereSize on each axis: a size of 1.5 gives 3.
            BoundingTransList.push_back({bone, {center, Vec3::One * (2 * sphere.SphereSize)}});
        }
    }
}

void UnitBase::Move()
{
    // A request made since the last Move counts for exactly one step: it moves into InstantBusy
    // and is cleared at once.
    InstantBusy = std::exchange(InstantBusyReq, false);
    InstantAttackCount = 0;
    // Pools the acts on the first Move after ActionPoolDone was false; the exchange sets the flag,
    // so later steps skip it.
    if (!std::exchange(ActionPoolDone, true))
    {
        PoolAction();
    }
    if (DeltaTimeCtrl)
    {
        // Comes before the motion update, so that the animation runs at this step's rate and not
        // the previous one.
        DeltaTimeCtrl->UpdateDeltatTime();
        if (MotionCtrl)
        {
            MotionCtrl->MotionDeltaSpeed = DeltaTimeCtrl->DeltaTimeRate;
        }
    }
    if (MotionCtrl)
    {
        MotionCtrl->UpdateMotion();
    }
    UpdateTimeout();
    OldPosition = Position;
    OldRotation = Rotation;
    UpdateCenters();
    PlayDelayedSe();
}

void UnitBase::UpdateTimeout()
{
    // A TimeoutTime of zero or less means no timeout. Once the time is up, the timer is not
    // stopped, so "IsTimeout" is set again on each Move until SetTimeout starts afresh.
    if (TimeoutTime <= 0)
    {
        return;
    }
    TimeoutTimer += DeltaTime60();
    if (TimeoutTimer >= TimeoutTime)
    {
        SetParameterOnAllFsm("IsTimeout", true);
        IsTimeout = true;
    }
}

void UnitBase::SetTimeout(float time)
{
    SetParameterOnAllFsm("IsTimeout", false);
    IsTimeout = false;
    TimeoutTime = time;
    TimeoutTimer = 0;
}

void UnitBase::SetParameterOnAllFsm(const std::string& name, bool value)
{
    for (const Ref<SorvaneLibrary::Fsm>& fsm : AllFsm)
    {
        // Not every state machine has every parameter; those without it are passed over, so
        // callers can broadcast freely.
        if (fsm->IsBoolParameterExist(name))
        {
            fsm->SetParameter(name, value);
        }
    }
}

// Refreshes the points that others aim at. The model centre follows the centre bone where there is
// one. The camera centre does so only for airborne units while the game is busy; for an airborne
// unit outside that time it keeps its last value.
void UnitBase::UpdateCenters()
{
    const float size = UnitSetup ? UnitSetup->BoundingSphereSize : 1;
    const Vec3 groundCenter = Position + Vec3{0, 0, BoundingSphereOfsZero ? 0 : size};
    ModelCenterPos = _ModelCenter ? UnitUtil::FromDispPosition(_ModelCenter->Position()) : groundCenter;
    if (!_ModelCenter || LandType() != ActionParam::LAND_TYPE::AIR)
    {
        CameraCenterPos = groundCenter;
    }
    else if (GameMain::Instance()->IsBusy)
    {
        // A hovering unit is followed only during the action, or the camera would bob with it.
        CameraCenterPos = ModelCenterPos;
    }

    // Outside the unit's busy time the bounding spheres stay where the last update left them.
    if (!Busy())
    {
        return;
    }
    for (BoundingTrans& sphere : BoundingTransList)
    {
        if (sphere.Trans)
        {
            sphere.Bounds.Center = UnitUtil::FromDispPosition(sphere.Trans->Position());
        }
    }
}

// Plays queued sounds one at a time, spaced by more than DelaySeTime. An empty queue resets the
// timer, so the first sound of a new batch waits for the full delay as well.
void UnitBase::PlayDelayedSe()
{
    if (RequestedSeList.empty())
    {
        DelaySeTimer = 0;
        return;
    }
    // Uses the game's time and not the unit's own DeltaTimeCtrl, so slowing this unit alone does
    // not stretch the spacing.
    DelaySeTimer += GameMain::DeltaTime60();
    if (DelaySeTimer > DelaySeTime)
    {
        AudioSystem::Instance()->Play(RequestedSeList.front());
        RequestedSeList.erase(RequestedSeList.begin());
        DelaySeTimer = 0;
    }
}

void UnitBase::PoolAction()
{
    const Ref<CharacterBase> character = Ref<UnitBase>(this).As<CharacterBase>();
    if (!character || !character->ActionPool)
    {
        return;
    }
    for (const Ref<SorvaneLibrary::Fsm>& fsm : AllFsm)
    {
        if (fsm->Flow)
        {
            unit_base::PoolActsOf(*fsm->Flow, *character->ActionPool);
        }
    }
}

void UnitBase::Final()
{
    IsFinalCalled = true;
    if (CollisionManager)
    {
        CollisionManager->Final();
    }
    ClearAttachedShlList();
    PassThroughUnitList.clear();
    BoundingTransList.clear();
}

void UnitBase::Kill()
{
    // Only sets the mark; the node and the lists are left untouched here.
    BeFlag = BE_FLAG::KILLED;
}

void UnitBase::DestroyGameObject()
{
    const Ref<engine::Node> node = GetNode();
    if (!IsFinalCalled)
    {
        Log::Info("Finalが呼ばれる前にDestroyGameObjectが呼ばれた。 {}", node->Name);
    }
    if (node)
    {
        node->Destroy();
    }
}

void UnitBase::Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe)
{
    // The death flags and the "IsDead" parameter are cleared before the state shift below, so that
    // the new state does not start with the unit still marked dead.
    ResurrectReq = false;
    IsDead = false;
    EraseReq = false;
    DieReq = false;
    if (DamageCtrl)
    {
        DamageCtrl->SetHP(hp);
    }
    SetParameterOnAllFsm("IsDead", false);
    unit_base::ShiftToLife(this, shiftState);
    if (playSe)
    {
        AudioSystem::Instance()->Play("effect_exec_ressurect_01");
    }
    if (!IsBigchef())
    {
        SetDisp(true);
    }
    if (CollisionManager)
    {
        CollisionManager->ResetPushFilterPassive();
    }
}

float UnitBase::DeltaTime60() const
{
    // A unit without a DeltaTimeCtrl runs on the game's time.
    return DeltaTimeCtrl ? DeltaTimeCtrl->GetDeltaTime60() : GameMain::DeltaTime60();
}

float UnitBase::DeltaTimeSec() const
{
    return DeltaTimeCtrl ? DeltaTimeCtrl->GetDeltaTimeSec() : GameMain::DeltaTimeSec();
}

bool UnitBase::IsReady() const
{
    return IsMyTurn && !GameMain::Instance()->IsGameBusy();
}

void UnitBase::SetMoveLine(UnitManager::MOVE_LINE line)
{
    // Changes the fields only, not the UnitManager's lists; ChangeMoveLine relies on _MoveLineOld
    // to know which list to leave.
    _MoveLineOld = std::exchange(_MoveLine, line);
}

void UnitBase::ChangeMoveLine(UnitManager::MOVE_LINE line)
{
    SetMoveLine(line);
    const Ref<UnitManager> manager = UnitManager::Instance();
    // Without this check a unit set to the line it is already on would be removed and added again,
    // which would move it to the end of the list.
    if (!manager || line == _MoveLineOld)
    {
        return;
    }
    if (_MoveLineOld != UnitManager::MOVE_LINE::INVALID)
    {
        std::erase(manager->UnitsOf(_MoveLineOld), Ref<UnitBase>(this));
    }
    if (line != UnitManager::MOVE_LINE::INVALID)
    {
        manager->UnitsOf(line).push_back(this);
    }
}

// Defers the change, since ChangeMoveLine edits the UnitManager's lists at once and would disturb
// a loop running over them. The latest request wins.
void UnitBase::ChangeMoveLineReq(UnitManager::MOVE_LINE line)
{
    _MoveLineReq = line;
    UnitManager::Instance()->ChangeMoveLineReqList.push_back(this);
}

void UnitBase::ApplyMoveLineReq()
{
    if (_MoveLineReq != UnitManager::MOVE_LINE::INVALID)
    {
        // The exchange clears the request, so a unit queued twice changes line once and its second
        // turn finds INVALID. For the same reason INVALID cannot itself be requested this way.
        ChangeMoveLine(std::exchange(_MoveLineReq, UnitManager::MOVE_LINE::INVALID));
    }
}

// The hate target goes before the ordinary one. If it hides, it is forgotten for good and does not
// return when the buff ends; _TargetUnit is not tested for hiding.
Ref<UnitBase> UnitBase::TargetUnit()
{
    if (unit_base::IsHidden(HateTargetUnit))
    {
        HateTargetUnit = nullptr;
    }
    return HateTargetUnit ? HateTargetUnit : _TargetUnit;
}

Vec3 UnitBase::TargetUnitPos()
{
    const Ref<UnitBase> target = TargetUnit();
    return target ? target->Position : Vec3::Zero;
}

void UnitBase::CreateMainFsm()
{
    Fsm = GetNode()->AddComponent<SorvaneLibrary::Fsm>();
    Fsm->Kind = SorvaneLibrary::Fsm::FsmKind::MAIN;
    AllFsm.push_back(Fsm);
}

void UnitBase::CreateSubFsm(int index)
{
    const Ref<SorvaneLibrary::Fsm> fsm = GetNode()->AddComponent<SorvaneLibrary::Fsm>();
    fsm->Kind = SorvaneLibrary::Fsm::FsmKind::SUB;
    // SubFsm must already have room for the index; at() throws otherwise.
    SubFsm.at(static_cast<size_t>(index)) = fsm;
    AllFsm.push_back(fsm);
}

void UnitBase::ListenToFsm(Ref<SorvaneLibrary::Fsm> fsm)
{
    fsm->AddListenerOnEnterState(this, &UnitBase::OnFsmEnter);
    fsm->AddListenerOnUpdateState(this, &UnitBase::OnFsmUpdate);
    fsm->AddListenerOnLeaveState(this, &UnitBase::OnFsmLeave);
}

void UnitBase::OnCreateShl(const ShlClipList& clips)
{
    // Either manager may be missing or idle, so both are checked before the clips are passed on.
    for (const Ref<::ActionManager>& manager : {ActionManager, ActionManagerSub})
    {
        if (manager && manager->CurrentAction)
        {
            manager->CurrentAction->OnCreateShl(clips);
        }
    }
}

void UnitBase::OnCreateVfx(const VfxClipList& clips)
{
    for (const Ref<::ActionManager>& manager : {ActionManager, ActionManagerSub})
    {
        if (manager && manager->CurrentAction)
        {
            manager->CurrentAction->OnCreateVfx(clips);
        }
    }
}

void UnitBase::CalcFixedPosition()
{
    SPosition = SorvaneLibrary::SVector2(Position.x, Position.z, unit_base::PositionShift);
    SRotation = SorvaneLibrary::SAngle(Rotation);
    Position = SPosition.ToVector3XZ();
    Rotation = SRotation.ToQuaternion();
}

void UnitBase::SetSyncedPose(uint32_t packedPosition, int16_t facing)
{
    // The shift has to match the one in CalcFixedPosition, or the unpacked position would be
    // scaled wrongly.
    Position = SorvaneLibrary::SVector2(packedPosition, unit_base::PositionShift).ToVector3XZ();
    Rotation = SorvaneLibrary::SAngle(facing).ToQuaternion();
    // The displayed pose is set along with the logical one, so the two agree right away.
    DispPosition = Position;
    DispRotation = Rotation;
}

float UnitBase::GetDistance(Ref<UnitBase> target) const
{
    // Measures between the nodes, not between the units' Position fields.
    return engine::Distance(target->GetNode()->Position(), GetNode()->Position());
}

void UnitBase::ClearBombReserveList()
{
    // AttachedShlList may hold fewer lists than this index needs, so its size is checked first.
    if (AttachedShlList.size() > ShlList::BOMB_RESERVE)
    {
        AttachedShlList[ShlList::BOMB_RESERVE].Clear();
    }
}

void UnitBase::ClearAttachedShlList()
{
    for (ShlList& shells : AttachedShlList)
    {
        for (const Ref<ShlBase>& shell : shells.list)
        {
            if (shell)
            {
                // Each shell still there loses its link to this unit, so that it does not refer to
                // a unit that has been finalised.
                shell->AttachUnit = nullptr;
            }
        }
        shells.Clear();
    }
}
