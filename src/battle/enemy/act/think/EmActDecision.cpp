/*
 * Calls the derived class's Decide once per run of the act, in the first Move after Init, and
 * offers it helpers for reading the situation and reporting the outcome. A decision is passed on
 * by ending or aborting, or through the AttackType parameter.
 */
#include "battle/enemy/act/think/EmActDecision.h"

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/UnitBase.h"
#include "core/fsm/Fsm.h"

void EmActDecision::Init()
{
    ActThink::Init();
    _HasDecided = false;
}

void EmActDecision::Move()
{
    ActThink::Move();
    if (!std::exchange(_HasDecided, true))
        Decide();
}

void EmActDecision::EndOrAbort(bool ends)
{
    if (ends)
        EndAction();
    else
        AbortAction();
}

void EmActDecision::SetAttackType(int type) const
{
    Fsm->SetParameter("AttackType", type);
}

bool EmActDecision::AimAt(Ref<UnitBase> target) const
{
    // Without a target the unit's old one is still cleared, but TargetPos keeps its last value.
    Unit->SetTargetUnit(target);
    if (target)
        Unit->TargetPos = target->Position;
    return target != nullptr;
}

float EmActDecision::HpRatio() const
{
    return Unit->DamageCtrl->HPRatio();
}

float EmActDecision::DistanceToTarget() const
{
    // Measured to the target unit's position, not to the TargetPos that AimAt stores.
    return engine::Distance(Unit->Position, Unit->TargetUnitPos());
}
