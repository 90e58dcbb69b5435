/*
 * Ties a lasting skill to its owner. Init claims one of the player's controller slots and
 * subscribes to the owner's turn and damage events and to the turn sync; Move follows the owner
 * and ends the skill once the owner's state forbids it; Final undoes the subscriptions. Subclasses
 * react by overriding the virtual handlers, which the delegates reach through the base. The usual
 * ending is OnIdle, which stops the effects, closes an exclusive skill's machine and requests the
 * kill. In multiplayer the host's state decides whether the controller lives on the other devices.
 */
#include "battle/shell/support/ShlSkillCtrl.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/SkillMessages.h"

#include <utility>

REFLECT(ShlSkillCtrl, ShlBase);

ShlSkillCtrl::ShlSkillCtrl() : msgSkillCtrlSync(New<MsgSkillCtrlSync>()) {}

Ref<CharacterBase> ShlSkillCtrl::Character() const
{
    return ParentUnit.As<CharacterBase>();
}

Ref<PlayerBase> ShlSkillCtrl::Player() const
{
    return ParentUnit.As<PlayerBase>();
}

void ShlSkillCtrl::Init()
{
    ShlBase::Init();
    SkillCtrlVfxList.clear();
    // An owner that is no PlayerBase skips the slot and goes on. A refused player leaves before
    // any handler is added, and overrides that call this Init can test BeFlag for KILLED before
    // they add their own.
    if (const Ref<PlayerBase> player = Player(); player && !TakeSlot(*player))
    {
        Kill();
        return;
    }

    if (const Ref<CharacterBase> owner = Character())
    {
        owner->OnMyTurnEnter.Add(this, &ShlSkillCtrl::OnTurnEnterCharacterBase);
        owner->OnMyTurnLeave.Add(this, &ShlSkillCtrl::OnTurnLeaveCharacterBase);
        owner->CollisionManager->OnPreHitDamage.Add(this, &ShlSkillCtrl::OnPreHitDamage);
        owner->CollisionManager->OnPreDamage.Add(this, &ShlSkillCtrl::OnPreDamageCharacterBase);
        owner->CollisionManager->OnDamage.Add(this, &ShlSkillCtrl::OnDamageCharacterBase);
    }
    SendUnitTurnSync.Add(this, &ShlSkillCtrl::SendUnitTurnSyncSkillCtrl);
    RecvUnitTurnSync.Add(this, &ShlSkillCtrl::RecvUnitTurnSyncSkillCtrl);
}

bool ShlSkillCtrl::TakeSlot(PlayerBase& player)
{
    SkillId = player.SelectedSkillId;
    SkillLevel = player.SelectedSkillLevel;
    const int slot = player.ConvertSkillIdToIndex(SkillId, SkillLevel);
    // The index must map back to the same id. If it doesn't, the controller is refused and
    // SkillIdx keeps its former value, which is -1 for a new one.
    if (player.ConvertSkillIndexToId(slot) != SkillId)
        return false;

    SkillIdx = slot;
    // The slot gets the new controller before the old one is killed, so that the old one's Final
    // finds another object there and leaves the slot alone.
    if (const Ref<ShlSkillCtrl> before = std::exchange(player.ShlSkillCtrlList.at(slot), this))
        before->Kill();
    player.OnExecuteSkill.Add(this, &ShlSkillCtrl::OnExecuteSkill);
    player.OnFootwork.Add(this, &ShlSkillCtrl::OnFootwork);
    return true;
}

void ShlSkillCtrl::Move()
{
    ShlBase::Move();
    if (FollowCharacter && ParentUnit)
        Position = ParentUnit->Position;
    if (!IsDead && CheckCharacterState())
        OnIdle(false);
}

void ShlSkillCtrl::Final()
{
    ShlBase::Final();
    StopVfxList(false);
    SendUnitTurnSync.RemoveAll(this);
    RecvUnitTurnSync.RemoveAll(this);

    if (const Ref<PlayerBase> player = Player())
    {
        // A newer controller may have taken the slot already; clearing it without this test would
        // drop the successor.
        if (SkillIdx >= 0 && player->ShlSkillCtrlList.at(SkillIdx).Get() == this)
            player->ShlSkillCtrlList.at(SkillIdx) = nullptr;
        player->OnExecuteSkill.RemoveAll(this);
        player->OnFootwork.RemoveAll(this);
    }
    if (const Ref<CharacterBase> owner = Character(); owner && owner->CollisionManager)
    {
        owner->OnMyTurnEnter.RemoveAll(this);
        owner->OnMyTurnLeave.RemoveAll(this);
        owner->CollisionManager->OnPreHitDamage.RemoveAll(this);
        owner->CollisionManager->OnPreDamage.RemoveAll(this);
        owner->CollisionManager->OnDamage.RemoveAll(this);
    }
}

bool ShlSkillCtrl::CheckCharacterState()
{
    // A missing owner counts as a state that ends the skill, so Move also ends a controller left
    // without one.
    const Ref<CharacterBase> owner = Character();
    return !owner || owner->IsDead || owner->IsFreeze() || owner->IsStun() || owner->IsSpiderweb() ||
           owner->CannotAct() || owner->IsBigchef();
}

void ShlSkillCtrl::OnIdle(bool syncDie)
{
    StopVfxList(syncDie);
    if (IsExclusive)
        EndSubFsm();
    KillRequest();
}

void ShlSkillCtrl::OnResurrect()
{
    ShlResurrect();
    // The qualified call skips any override of OnFootwork. It follows ShlResurrect because
    // OnFootwork does nothing while IsDead is set.
    ShlSkillCtrl::OnFootwork();
}

void ShlSkillCtrl::OnFootwork()
{
    if (SkillFsm && Player() && SkillFsm->IsStateExist("Footwork") && !IsDead)
        ParentUnit->Fsm->SetParameter("ToSkillFootwork", true);
}

void ShlSkillCtrl::OnPlayerTurnEndEvent()
{
    if (const Ref<PlayerBase> player = Player())
    {
        GameMain::Instance()->CurrentSkillId = player->SelectedSkillId;
        GameMain::Instance()->TopUnit = player;
    }
}

void ShlSkillCtrl::EntryTurnEndEvent()
{
    // The handler is virtual, so the stage runs a subclass's override. An owner that is no
    // PlayerBase is entered on the NPC side.
    const OnStageEventHandlerDelegate handler(this, &ShlSkillCtrl::OnPlayerTurnEndEvent);
    if (const Ref<PlayerBase> player = Player(); player && player->IsPlayer)
        StageCtrl::Instance()->EntryOnPlayerTurnEndEvent(handler, ParentUnit, 0);
    else
        StageCtrl::Instance()->EntryOnNpcTurnEndEvent(handler, ParentUnit, 0);
}

void ShlSkillCtrl::RemoveTurnEndEvent()
{
    const auto stage = StageCtrl::Instance();
    if (!stage)
        return;
    // The delegate is built anew, so its object and method have to match those in
    // EntryTurnEndEvent, and so does the choice of side below.
    const OnStageEventHandlerDelegate handler(this, &ShlSkillCtrl::OnPlayerTurnEndEvent);
    if (const Ref<PlayerBase> player = Player(); player && player->IsPlayer)
        stage->RemoveOnPlayerTurnEndEvent(handler);
    else
        stage->RemoveOnNpcTurnEndEvent(handler);
}

// The controller ends only its own run of the skill. Once the owner has moved on to another skill, or has started
// this one again from its stand-by, the act on the owner's sub act manager is that new run's: stopping it would leave
// the new run's flow in a state without an act, and the owner's turn would wait for it for ever.
void ShlSkillCtrl::EndSubFsm()
{
    const bool isRunOver = SkillFsm && SkillFsm->CurrentState().Name == "Standby";
    if (SkillFsm && !isRunOver)
        SkillFsm->ShiftState("Root");
    if (Fsm->IsIntParameterExist("SkillPhase"))
        Fsm->SetParameter("SkillPhase", 0);
    if (const Ref<PlayerBase> player = Player())
    {
        // With no machine to compare, the sub act is ended outright; otherwise only an act driven
        // by this very machine is.
        if (!SkillFsm || (!isRunOver && player->ActionManagerSub->ActFsm() == SkillFsm))
            player->EndSubAction();
        player->LeaveSkillStates();
    }
}

void ShlSkillCtrl::PlayVfxList(const std::vector<std::string>& names, Vec3 scale, Ref<engine::Node> parent,
                               VFX_TYPE type)
{
    // Effects already listed block a new set, so callers may ask again without stacking them; a
    // changed name or scale shows only after StopVfxList.
    if (!SkillCtrlVfxList.empty())
        return;

    const Ref<engine::Node> anchor = parent ? parent : GetNode();
    for (const std::string& name : names)
    {
        const VfxHandle vfx = VfxSystem::Instance()->Play(name, anchor, DeltaTimeCtrl);
        vfx->SetConstraintTarget(anchor);
        vfx->ScaleOffset = scale;
        if (type != VFX_TYPE::DEFAULT)
        {
            const bool isBehind = type == VFX_TYPE::GISEI;
            vfx->SetFixedRotationType(isBehind ? VfxObject::FIXED_ROTATION_TYPE::BILLBOARD
                                               : VfxObject::FIXED_ROTATION_TYPE::FACE_FRONT);
            vfx->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
            vfx->BillboardOffset = isBehind ? -15 : 5;
        }
        SkillCtrlVfxList.push_back(vfx);
    }
}

void ShlSkillCtrl::StopVfxList(bool force)
{
    for (const VfxHandle& vfx : SkillCtrlVfxList)
        force ? vfx->StopForce() : vfx->Stop();
    SkillCtrlVfxList.clear();
}

void ShlSkillCtrl::SendUnitTurnSyncSkillCtrl()
{
    if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
        return;
    msgSkillCtrlSync->Action =
        static_cast<uint8_t>(IsDead ? MsgSkillCtrlSync::ACTION::IDLE : MsgSkillCtrlSync::ACTION::WAIT);
    msgSkillCtrlSync->send();
}

void ShlSkillCtrl::RecvUnitTurnSyncSkillCtrl()
{
    if (!GameMain::Instance()->IsMulti || GameMain::Instance()->IsMaster)
        return;

    MsgSkillCtrlSync& message = *msgSkillCtrlSync;
    // A false return from receiveDataToClass counts like IDLE: the skill is taken as over on the
    // host, and a living controller here is ended.
    const bool livesOnHost =
        message.receiveDataToClass(true) && message.Action == static_cast<uint8_t>(MsgSkillCtrlSync::ACTION::WAIT);
    message.deleteReceiveDataAll();
    // Only a disagreement acts: WAIT with IsDead set revives the skill, and anything else with
    // IsDead clear ends it with its effects cut at once.
    if (livesOnHost && IsDead)
        OnResurrect();
    else if (!livesOnHost && !IsDead)
        OnIdle(true);
}
