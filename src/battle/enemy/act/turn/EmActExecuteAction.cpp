#include "battle/enemy/act/turn/EmActSubFlowRunner.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "core/fsm/Fsm.h"

/// Runs the enemy's turn in its sub flow, from "Standby".
class EmActExecuteAction : public EmActSubFlowRunner
{
public:
    void Move() override
    {
        EmActSubFlowRunner::Move();
        AbortOutsideOwnTurn();
    }

protected:
    void StartSubFlow(SorvaneLibrary::Fsm& subFlow) override
    {
        subFlow.ShiftState("Standby", 0);
        Enemy()->SetFsmParameter("HasActed", true);
    }
};

/// Waits for the entrance that the enemy's Init has started in its sub flow.
class EmActExecuteAppear : public EmActSubFlowRunner
{
public:
    void Move() override
    {
        EmActSubFlowRunner::Move();
        AbortOutsideOwnTurn();
    }
};

/// Runs the sub-flow state that SetSubAction has named, whoever's turn it is.
class EmActExecuteSubAction : public EmActSubFlowRunner
{
protected:
    void StartSubFlow(SorvaneLibrary::Fsm& subFlow) override
    {
        const std::string& state = Enemy()->SubActionStateName;
        if (!subFlow.IsStateExist(state))
            return;
        subFlow.ShiftState(state, 0);
        Fsm->SetParameter("ToSubAction", false);
    }
};

REFLECT(EmActExecuteAction, EmActSubFlowRunner);
REFLECT(EmActExecuteAppear, EmActSubFlowRunner);
REFLECT(EmActExecuteSubAction, EmActSubFlowRunner);
