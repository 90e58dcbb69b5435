/*
 * Ties the pool's life to its parent's turns: each turn entered lowers the count held in the
 * message, and at zero the pool is taken off the parent's list.
 */
#include "battle/shell/enemy/em008/ShlEm008Poisonpool.h"

#include "battle/enemy/boss/em008/Em008.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlEm008Poisonpool, ShlRetainUnitsBase);

void ShlEm008Poisonpool::Init()
{
    ShlRetainUnitsBase::Init();
    Em = ParentUnit.As<Em008>();
    if (Em)
        Em->OnMyTurnEnter.Add(this, &ShlEm008Poisonpool::OnTurnEnter);
    msg->RemainingTurn = Turns;
    ShlFlag |= SPLASHABLE;
}

void ShlEm008Poisonpool::Move()
{
    ShlRetainUnitsBase::Move();
}

// From 2, the first turn leaves 1 and the second reaches 0.
void ShlEm008Poisonpool::OnTurnEnter()
{
    if (--msg->RemainingTurn <= 0 && Em)
        Em->DelPoisonList(this);
}

void ShlEm008Poisonpool::Delete()
{
    ShlRetainUnitsBase::Delete();
    // Signals the end only between initialization and the final call.
    if (IsInitialized && !IsFinalCalled)
        Fsm->SetParameter("IsActionEnd", true);
}

void ShlEm008Poisonpool::Final()
{
    if (Em)
        Em->OnMyTurnEnter.Remove(this, &ShlEm008Poisonpool::OnTurnEnter);
    ShlRetainUnitsBase::Final();
    // Gone by its count or washed away, it leaves the crab's list once.
    if (Em)
        Em->DelPoisonList(this);
}
