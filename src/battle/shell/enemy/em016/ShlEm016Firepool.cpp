/*
 * Keeps a pool of fire burning until a hit or the boss's turns put it out. Init takes the turn
 * count from the boss's anger and subscribes to its turn start; a hit, a spent count and Final
 * each go through GoOut, which has the boss drop the pool from its list.
 */
#include "battle/shell/enemy/em016/ShlEm016Firepool.h"

#include "battle/enemy/boss/em016/Em016.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

void ShlEm016Firepool::Init()
{
    ShlRetainUnitsBase::Init();
    Em = ParentUnit.As<Em016>();
    msg->RemainingTurn = Em && Em->IsAnger ? AngryTurns : CalmTurns;
    if (Em)
        Em->OnMyTurnEnter.Add(this, &ShlEm016Firepool::OnTurnEnter);
    ShlFlag |= SPLASHABLE;
    efc = VfxSystem::Instance()->Play("efp_emremainingburning_00", UnitUtil::ToDispPosition(Position));
}

void ShlEm016Firepool::Move()
{
    ShlRetainUnitsBase::Move();
    if (!efc)
        return;
    efc->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
    efc->GetNode()->SetRotation(Rotation);
}

void ShlEm016Firepool::Final()
{
    if (Em)
        Em->OnMyTurnEnter.Remove(this, &ShlEm016Firepool::OnTurnEnter);
    // Emptied before stopping, so of Delete and Final only the first to run stops the effect.
    if (const VfxHandle effect = std::exchange(efc, nullptr))
        effect->Stop();
    ShlRetainUnitsBase::Final();
    GoOut();
}

void ShlEm016Firepool::Delete()
{
    ShlRetainUnitsBase::Delete();
    if (const VfxHandle effect = std::exchange(efc, nullptr))
        effect->Stop();
    if (IsInitialized && !IsFinalCalled)
        Fsm->SetParameter("IsActionEnd", true);
}

bool ShlEm016Firepool::OnAttack(HitInfo& mine, HitInfo& other)
{
    GoOut();
    return ShlRetainUnitsBase::OnAttack(mine, other);
}

void ShlEm016Firepool::OnTurnEnter()
{
    // A pool laid with 3 turns goes out at the boss's third turn start after Init.
    if (--msg->RemainingTurn <= 0)
        GoOut();
}

void ShlEm016Firepool::GoOut()
{
    if (Em)
        Em->DelFireList(this);
}

REFLECT(ShlEm016Firepool, ShlRetainUnitsBase);
