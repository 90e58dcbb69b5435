/*
 * Keeps a bomb at the arena's origin that can be broken by damage or goes off when the players'
 * turn ends. OnPreDamage sets the least damage of a burning hit, OnDamage then records the burn
 * and reports a death, and the state machine learns the outcome through parameters. In a
 * multiplayer game the master sends deaths, explosions and the turn's health, and the others apply
 * them in RecvUnitTurnSyncOm0902. What Init registers with the stage, the game and the sync
 * events, Final takes back.
 */
#include "battle/object/spider_bomb/Om0902.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/boss/em019/Em019.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em019/ShlEm019SpiderWeb.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/StageObjectMessages.h"
#include "ui/battle/BattleHudCharacterContext.h"

REFLECT(Om0902, OmBase);

namespace om0902
{
constexpr int TurnEndPriority = 2;

bool IsBurning(const HitInfo& attacker)
{
    // A hit counts as burning from a value of 1 upward; smaller values are ignored.
    return StatusManager::GetAttackBuningValue(attacker) >= 1;
}

void Send(MsgOm0902Sync& msg, MsgOm0902Sync::ACTION action)
{
    msg.action = static_cast<int16_t>(action);
    msg.send(false, true);
}

// False in single play as well as on the other players' machines, so nothing is sent in either
// case.
bool IsHost()
{
    const GameMain& game = *GameMain::Instance();
    return game.IsMulti && game.IsMaster;
}
} // namespace om0902

void Om0902::Init()
{
    OmBase::Init();
    if (CollisionManager)
    {
        CollisionManager->SetHitGroup(HIT_GROUP::BOSS);
        CollisionManager->SetPushGroup(HIT_GROUP::BOSS);
    }
    if (const auto stage = StageCtrl::Instance())
        stage->EntryOnPlayerTurnEndEvent({this, &Om0902::OnPlayerTurnEndEvent}, this, om0902::TurnEndPriority);
    IsDead = false;
    Burning = false;
    MsgOm0902Sync = New<::MsgOm0902Sync>();
    SendUnitTurnSync.Add(this, &Om0902::SendUnitTurnSyncOm0902);
    RecvUnitTurnSync.Add(this, &Om0902::RecvUnitTurnSyncOm0902);
    GameMain::Instance()->AddHomingTargets(this);
    TurnDisp = true;
    if (BattleHudCharacterContext)
    {
        BattleHudCharacterContext->SetTurnCount(1);
        BattleHudCharacterContext->ElementId = UnitParam->Element;
    }
}

void Om0902::InitUnitParam()
{
    OmBase::InitUnitParam();
    // Param has to be set before this runs. Without it the base values stay, and the spider's
    // element is not taken over either.
    if (!Param)
        return;
    UnitParam->Hp = Param->Hp;
    SetPower(Param->Power, -1);
    if (Em && Em->UnitParam)
        UnitParam->Element = Em->UnitParam->Element;
}

void Om0902::Move()
{
    OmBase::Move();
    // Done after the base Move, so any shift the base made is undone and the bomb cannot be pushed
    // off the middle.
    Position = Vec3::Zero;
    if (Burning && !IsDead)
    {
        // Started once and then kept. If Play gave no effect, the handle is still empty and the
        // next Move tries again.
        if (!BurnVfx)
        {
            BurnVfx = VfxSystem::Instance()->Play("efp_spiderbombfire_00");
            if (BurnVfx)
            {
                if (const Ref<engine::Node> trans = FindTransform("Trans"))
                    BurnVfx->SetConstraintTarget(trans);
            }
        }
    }
    else if (BurnVfx)
    {
        // Emptying the handle while stopping keeps Stop to one call and lets a later burn start a
        // new effect.
        std::exchange(BurnVfx, nullptr)->Stop();
    }
}

void Om0902::Final()
{
    OmBase::Final();
    if (Em)
    {
        // The spider's pointer to the bomb is cleared here, so that it does not go on using one
        // that is finished; the request is raised at the same time, whichever way the bomb ended.
        Em->GrowBombReq = true;
        Em->OmBomb = nullptr;
    }
    Param = nullptr;
    SendUnitTurnSync.Remove(this, &Om0902::SendUnitTurnSyncOm0902);
    RecvUnitTurnSync.Remove(this, &Om0902::RecvUnitTurnSyncOm0902);
    if (MsgOm0902Sync)
        MsgOm0902Sync->releaseNetworkId();
    if (const auto game = GameMain::Instance())
        game->RemoveHomingTargets(this);
    if (const auto stage = StageCtrl::Instance())
        stage->RemoveOnPlayerTurnEndEvent({this, &Om0902::OnPlayerTurnEndEvent});
    if (BurnVfx)
        std::exchange(BurnVfx, nullptr)->Stop();
}

bool Om0902::OnAttack(HitInfo& mine, HitInfo& other)
{
    const Ref<PlayerBase> player = other.Unit.As<PlayerBase>();
    // Units other than players are refused before the base sees the hit.
    if (!player)
        return false;
    player->ToSpiderweb();
    return OmBase::OnAttack(mine, other);
}

bool Om0902::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = OmBase::OnPreDamage(mine, other);
    if (om0902::IsBurning(other))
    {
        // The least damage is a share of full health, not of what is left, with the fraction
        // dropped. At 2510 health and a ratio of 15 it is 376: a burning hit of 100 is raised to
        // 376, while one of 500 stays.
        const int64_t floor = DamageCtrl->HPMax() * BurnDamageRatio / 100;
        if (DamageCtrl->EveryDamage < static_cast<float>(floor))
            DamageCtrl->EveryDamage = static_cast<float>(floor);
    }
    return result;
}

bool Om0902::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = OmBase::OnDamage(mine, other);
    if (!result)
        return false;
    // Reached only when the base accepted the hit, so a refused one cannot set the bomb alight.
    const bool isBurning = om0902::IsBurning(other);
    if (isBurning)
        Burning = true;
    // The base call above may have ended the bomb's life. ToBurn then tells the state machine that
    // the last blow was a burning one, and the master passes the death on.
    if (IsDead)
    {
        if (isBurning)
            Fsm->SetParameter("ToBurn", true);
        if (om0902::IsHost() && MsgOm0902Sync)
            om0902::Send(*MsgOm0902Sync, MsgOm0902Sync::DIE);
    }
    return result;
}

void Om0902::OffBurning()
{
    // Clearing the flag is enough to end the effect: the next Move sees it and stops the flames.
    Burning = false;
    OmBase::OffBurning();
}

void Om0902::OnPlayerTurnEndEvent()
{
    // A bomb that was broken in the turn must not go off at its end.
    if (IsDead)
        return;
    Fsm->SetParameter("ToExplode", true);
    DamageCtrl->SetHP(0);
    if (om0902::IsHost() && MsgOm0902Sync)
        om0902::Send(*MsgOm0902Sync, MsgOm0902Sync::EXPLODE);
}

void Om0902::SendUnitTurnSyncOm0902()
{
    // A dead bomb sends no NONE message. The receiver takes NONE as proof of life and would put
    // its own bomb back to waiting.
    if (!om0902::IsHost() || IsDead || !MsgOm0902Sync)
        return;
    MsgOm0902Sync->Hp = static_cast<int>(DamageCtrl->HP());
    MsgOm0902Sync->IsBurning = Burning;
    om0902::Send(*MsgOm0902Sync, MsgOm0902Sync::NONE);
}

void Om0902::RecvUnitTurnSyncOm0902()
{
    const GameMain& game = *GameMain::Instance();
    // Only the machines that are not the master apply messages; the master's own bomb is the one
    // they copy.
    if (!game.IsMulti || game.IsMaster || !MsgOm0902Sync)
        return;
    ::MsgOm0902Sync& msg = *MsgOm0902Sync;
    const int count = msg.getReceiveDataNum();
    for (int index = 0; index < count; ++index)
    {
        if (!msg.receiveDataToClass(index, false))
            continue;
        if (msg.action == MsgOm0902Sync::NONE)
        {
            DamageCtrl->SetHP(msg.Hp);
            Burning = msg.IsBurning;
            // The bomb has finished here but still lives on the master, so it is taken back to
            // waiting. The field and the state machine's parameter must be cleared together, or
            // the two would disagree on whether it is dead.
            if (Fsm->CurrentState().Name == "End")
            {
                Fsm->ShiftState("Wait");
                IsDead = false;
                Fsm->SetParameter("IsDead", false);
            }
        }
        else if (!IsDead)
        {
            // Set before the shift, so a second such message in the same batch does nothing.
            IsDead = true;
            Fsm->ShiftState("Die");
        }
    }
    // Emptied after the loop, so that the next sync does not apply the same messages again.
    msg.deleteReceiveDataAll();
}
