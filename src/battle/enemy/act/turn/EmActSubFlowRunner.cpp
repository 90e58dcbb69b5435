/*
 * Starts work in the unit's first sub flow, then polls it: IsFsmEnd ends this act, and IsFsmAbort
 * has the next Move start it over.
 */
#include "battle/enemy/act/turn/EmActSubFlowRunner.h"

#include "battle/framework/UnitBase.h"
#include "core/fsm/Fsm.h"

void EmActSubFlowRunner::Init()
{
    CharacterActBase::Init();
    Restart();
}

void EmActSubFlowRunner::Move()
{
    CharacterActBase::Move();
    SorvaneLibrary::Fsm& subFlow = *Unit->SubFsm.front();
    if (!std::exchange(_IsStarted, true))
    {
        // What an earlier run left behind must not end this one.
        subFlow.SetParameter("IsFsmEnd", false);
        subFlow.SetParameter("IsFsmAbort", false);
        StartSubFlow(subFlow);
        return;
    }
    if (subFlow.GetBoolParameter("IsFsmEnd"))
        EndAction();
    // Restart only clears _IsStarted; the next Move resets both flags and calls StartSubFlow
    // again.
    if (subFlow.GetBoolParameter("IsFsmAbort"))
        Restart();
}

void EmActSubFlowRunner::AbortOutsideOwnTurn()
{
    if (!Unit->IsMyTurn)
        AbortAction();
}

REFLECT(EmActSubFlowRunner, CharacterActBase);
