/*
 * Signals the end or abort of an act through flags on its flow machine. Init lowers them, so that
 * flags raised by an earlier act do not end the new one. Without a machine nothing is recorded and
 * the queries return errResult.
 */
#include "battle/framework/act/ActionBase.h"

#include "core/fsm/Fsm.h"

REFLECT(ActionBase, void);
REFLECT(NUllAction, void);

void ActionBase::Init()
{
    if (Fsm)
    {
        Fsm->SetParameter("IsActionEnd", false);
        Fsm->SetParameter("IsActionAbort", false);
        Fsm->SetParameter("IsTimeout", false);
    }
}

void ActionBase::EndAction()
{
    if (Fsm)
    {
        Fsm->SetParameter("IsActionEnd", true);
    }
}

void ActionBase::AbortAction()
{
    if (Fsm)
    {
        Fsm->SetParameter("IsActionAbort", true);
    }
}

bool ActionBase::isEndAction(bool errResult) const
{
    return Fsm ? Fsm->GetBoolParameter("IsActionEnd") : errResult;
}

bool ActionBase::isAbortAction(bool errResult) const
{
    return Fsm ? Fsm->GetBoolParameter("IsActionAbort") : errResult;
}
