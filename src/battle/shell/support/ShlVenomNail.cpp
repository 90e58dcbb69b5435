#include "battle/shell/support/ShlVenomNail.h"

REFLECT(ShlVenomNail, ShlBase);

void ShlVenomNail::Init()
{
    ShlBase::Init();
    AttackedUnits.clear();
}

// The list lasts as long as its thief's skill: it goes once the thief falls or is done.
void ShlVenomNail::Move()
{
    ShlBase::Move();
    if (ParentUnit && !ParentUnit->IsDead && ParentUnit->Busy())
        return;
    if (ParentUnit && ParentUnit->TargetShl == this)
        ParentUnit->TargetShl = nullptr;
    KillRequest();
}
