/*
 * Lights the fires of a trail one after another as their owner runs, and keeps them in step
 * between host and guests. Each fire finds its successor in Init by the index in IntParam; fire 0
 * lights itself, and a lit fire lights the next once the owner is far enough away. Every machine
 * plays this out for itself, while the host also sends each lighting and each putting out. Guests
 * apply those messages at the turn sync, where the host's word overrides what they played.
 */
#include "battle/shell/fencer/ShlBurningRush.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"
#include "net/multi/sync/SkillMessages.h"

REFLECT(ShlBurningRush, ShlBase, FIELDS(Intarval));

namespace shl_burning_rush
{
bool IsHost()
{
    // This goes by IsMaster alone; the sending code also asks for IsMulti.
    return GameMain::Instance()->IsMaster;
}

bool IsHostOfMulti()
{
    return GameMain::Instance()->IsMulti && GameMain::Instance()->IsMaster;
}
} // namespace shl_burning_rush

void ShlBurningRush::Init()
{
    // Made before anything below can light or put out a fire, since both send through it.
    Msg = New<MsgBurningRushSync>();
    ShlBase::Init();
    Rno = RNO::INIT;
    IsActive = TrueActive = false;
    NextShl = nullptr;
    // Both handlers are taken off again in Final.
    RecvUnitTurnSync.Add(this, &ShlBurningRush::RecvUnitTurnSyncBurningRush);
    if (ParentUnit)
        ParentUnit->OnMyTurnEnter.Add(this, &ShlBurningRush::OnTurnEnter);

    const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>();
    const auto line =
        player && player->IsNpc ? UnitManager::MOVE_LINE::NPC_SHELL : UnitManager::MOVE_LINE::PLAYER_SHELL;
    std::vector<Ref<ShlBurningRush>> live;
    for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
    {
        const Ref<ShlBurningRush> fire = unit.As<ShlBurningRush>();
        if (!fire)
            continue;
        // Fires of every owner on this line count, lit or not, as long as they are not dead.
        if (!fire->IsDead)
            live.push_back(fire);
        // The successor must already be in the unit list when this Init runs; otherwise NextShl
        // stays null and the trail ends here.
        if (fire->ParentUnit == ParentUnit && fire->Index() == Index() + 1)
            NextShl = fire;
    }
    // One fire goes out per Init: with 11 live ones, the first in the list is put out and 10
    // remain.
    if (live.size() > MaxLiveFires)
        live.front()->ActIdle();

    if (Index() == 0 && ParentUnit)
        ActActive(ParentUnit->Position);
    ShlFlag |= SPLASHABLE;
}

void ShlBurningRush::Move()
{
    ShlBase::Move();
    switch (Rno)
    {
    case RNO::INIT: Rno = IsActive ? RNO::ACTIVE : RNO::NON_ACTIVE; return;
    case RNO::NON_ACTIVE:
        if (IsActive)
            Rno = RNO::ACTIVE;
        break;
    case RNO::ACTIVE: CheckActivateNextShl(); break;
    // A fire that was never lit goes out here once the owner has stopped. A lit one stays in WAIT
    // and burns on.
    case RNO::WAIT:
        if (!IsActive)
            ActIdle();
        return;
    case RNO::IDLE:
    case RNO::END: return;
    }
    if (HasMoverStopped())
        Rno = RNO::WAIT;
}

bool ShlBurningRush::HasMoverStopped() const
{
    if (!ParentUnit)
        return true;
    // Any state other than ExecuteSkill counts as stopped, even if the owner is still moving.
    return ParentUnit->Velocity.Length() == 0 ||
           (ParentUnit->Fsm && ParentUnit->Fsm->CurrentState().Name != "ExecuteSkill");
}

void ShlBurningRush::CheckActivateNextShl()
{
    if (!ParentUnit)
        return;
    // With an Intarval of 1.3, an owner 1 away is too near, one 1.5 away lights the next fire, and
    // one 3.5 away lights nothing.
    const float distance = (ParentUnit->Position - Position).Length();
    if (distance > ReachLimit || distance < Intarval)
        return;
    // The next fire is placed from this one and not from the owner, so the spacing stays even when
    // a fast owner overshoots.
    if (NextShl)
        NextShl->ActActive(Position + ParentUnit->Velocity.Normalized() * Intarval);
    Rno = RNO::WAIT;
}

void ShlBurningRush::Final()
{
    ShlBase::Final();
    EfectStop();
    if (ParentUnit)
        ParentUnit->OnMyTurnEnter.RemoveAll(this);
    RecvUnitTurnSync.RemoveAll(this);
}

bool ShlBurningRush::OnAttack(HitInfo& mine, HitInfo& other)
{
    if (IsDead)
        return false;
    const bool result = ShlBase::OnAttack(mine, other);
    // The first hit puts the fire out, whatever the base returned.
    ActIdle();
    return result;
}

void ShlBurningRush::ActActive(Vec3 position)
{
    if (Msg && shl_burning_rush::IsHostOfMulti())
    {
        Msg->action = MsgBurningRushSync::ACTIVE;
        // Only x and z travel; RecvActive unpacks them with the same PositionShift, so the two
        // must change together.
        Msg->Pos = SorvaneLibrary::SVector2(position.x, position.z, PositionShift).ToUint();
        Msg->send();
    }
    OnActivate(position);
}

void ShlBurningRush::OnActivate(Vec3 position)
{
    // Position comes first because EfectPlay places the effect there.
    Position = position;
    IsActive = true;
    EfectPlay();
    if (Fsm)
        Fsm->ShiftState("Activate");
    // A guest's own lighting is provisional: its TrueActive is set only by the host's message.
    if (shl_burning_rush::IsHost())
        TrueActive = true;
}

void ShlBurningRush::ActIdle()
{
    if (Msg && shl_burning_rush::IsHostOfMulti())
    {
        Msg->action = MsgBurningRushSync::KILL;
        Msg->send();
    }
    // OnKillRequest does the local part without sending, which lets a guest use it for a kill it
    // received.
    OnKillRequest();
    Rno = RNO::IDLE;
}

void ShlBurningRush::OnKillRequest()
{
    EfectStop();
    IsDead = true;
    if (Fsm)
        Fsm->ShiftState("Wait");
}

void ShlBurningRush::OnRessurrect()
{
    EfectPlay();
    IsDead = false;
    if (Fsm)
        Fsm->ShiftState("Burn");
}

void ShlBurningRush::EfectPlay()
{
    if (Efect)
        return;
    Efect = VfxSystem::Instance()->Play("efp_firestinger_00", GetNode(), DeltaTimeCtrl);
    if (Efect)
        Efect->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
}

void ShlBurningRush::EfectStop()
{
    std::exchange(Efect, nullptr)->Stop();
}

void ShlBurningRush::RecvUnitTurnSyncBurningRush()
{
    if (!Msg || !GameMain::Instance()->IsMulti || GameMain::Instance()->IsMaster)
        return;

    // Messages are applied in order, then the outcome is settled. A fire the host never confirmed
    // goes out; one that a guest put out by itself, with no kill from the host, is lit again.
    bool hasKillArrived = false;
    if (Msg->getReceiveDataNum() > 0)
    {
        for (int index = 0; index < Msg->getReceiveDataNum(); ++index)
        {
            if (!Msg->receiveDataToClass(index, false))
                continue;
            if (Msg->action == MsgBurningRushSync::ACTIVE)
                RecvActive();
            else if (Msg->action == MsgBurningRushSync::KILL)
            {
                OnKillRequest();
                hasKillArrived = true;
            }
        }
        // Emptied so that the next sync does not apply the same messages twice.
        Msg->deleteReceiveDataAll();
    }

    if (!TrueActive)
        OnKillRequest();
    else if (IsDead && !hasKillArrived)
        OnRessurrect();
}

void ShlBurningRush::RecvActive()
{
    const Vec3 point = SorvaneLibrary::SVector2(Msg->Pos, PositionShift).ToVector3XZ();
    // A fire already lit here is only moved to the host's point. Its effect must be moved too, as
    // EfectPlay does nothing while one is playing.
    if (IsActive)
    {
        Position = point;
        if (Efect)
            Efect->GetNode()->SetPosition(UnitUtil::ToDispPosition(point));
    }
    else
        OnActivate(point);
    TrueActive = true;
}
