/*
 * Compares the distance to the nearest melee attacker with the state's limit, once in the first
 * Move, and reports the answer by ending or aborting.
 */
#include "battle/enemy/act/think/EmActCheckMeleeAttacker.h"

#include "battle/framework/UnitBase.h"

void EmActCheckMeleeAttacker::Init()
{
    ActThink::Init();
    _IsFirstFrame = true;
}

void EmActCheckMeleeAttacker::Move()
{
    ActThink::Move();
    if (!std::exchange(_IsFirstFrame, false))
        return;
    const auto threat = FindNearestMeleeAttacker();
    // With no attacker found the act aborts, as it does at exactly the move distance.
    if (threat && engine::Distance(Unit->Position, threat->Position) < ActParam->Route.MoveDistance)
        EndAction();
    else
        AbortAction();
}

REFLECT(EmActCheckMeleeAttacker, ActThink);
