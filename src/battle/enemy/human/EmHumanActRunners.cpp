/*
 * Drives sub flows for idling and attacking. The pattern runner restarts its sub flow when
 * NextActionIndex changes, and its two subclasses set ToAttack on their own Fsm once the unit is
 * ready. EmHumanActExecuteAction sets ToAttack on the sub flow instead, and checks after each Move
 * whether to abort outside its own turn.
 */
#include "battle/character/CharacterBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/turn/EmActFootworkBase.h"
#include "battle/enemy/act/turn/EmActSubFlowRunner.h"
#include "battle/enemy/human/EmHumanBase.h"
#include "battle/framework/UnitBase.h"
#include "core/fsm/Fsm.h"

/// Lets the running idle pattern go over to its attack.
class EmHumanActExecuteAction : public EmActSubFlowRunner
{
public:
    void Move() override
    {
        EmActSubFlowRunner::Move();
        AbortOutsideOwnTurn();
    }

protected:
    void StartSubFlow(SorvaneLibrary::Fsm& subFlow) override { subFlow.SetParameter("ToAttack", true); }
};

/// Keeps the sub flow on the idle pattern that the think act has chosen.
class EmHumanActPatternRunner : public EmActSubFlowRunner
{
public:
    void Move() override
    {
        EmActSubFlowRunner::Move();
        if (Unit.As<EmHumanBase>()->NextActionIndex != ActionIndex)
            Restart();
    }

protected:
    void StartSubFlow(SorvaneLibrary::Fsm& subFlow) override
    {
        const auto human = Unit.As<EmHumanBase>();
        // Storing the index here makes the comparison in Move match again; otherwise Move would
        // ask for a restart on each pass. It has to be a valid index into FwStateNames.
        ActionIndex = human->NextActionIndex;
        subFlow.ShiftState(human->FwStateNames.at(ActionIndex), 0);
    }

private:
    int ActionIndex = 0;
};

/// Runs the idle pattern until the enemy's turn has come.
class EmHumanActExecuteFw : public EmHumanActPatternRunner
{
public:
    void Init() override
    {
        EmHumanActPatternRunner::Init();
        Unit->DamageCtrl->Reset();
        Character()->TrapType = AttackParam::DAMAGE_REACTION::NONE;
        Unit->DispPositionInterSpeed = EmActFootworkBase::IdleFollowSpeed;
    }

    void Move() override
    {
        EmHumanActPatternRunner::Move();
        if (Unit->IsReady())
            Fsm->SetParameter("ToAttack", true);
        // Set again on each Move, since MoveSecond may have swapped it for the reset value while
        // the unit was busy.
        Unit->DispPositionInterSpeed = EmActFootworkBase::IdleFollowSpeed;
    }

    void MoveSecond() override
    {
        if (Unit->Busy())
            Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
    }

    void Final() override
    {
        EmHumanActPatternRunner::Final();
        // Without this the idle's follow speed would outlast the act.
        Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
    }
};

/// The same after getting up, with a breather before the attack.
class EmHumanActExecuteFwGetup : public EmHumanActPatternRunner
{
public:
    void Move() override
    {
        EmHumanActPatternRunner::Move();
        Timer += DeltaTime60;
        if (Timer > BreatherFrames && Unit->IsReady())
            Fsm->SetParameter("ToAttack", true);
    }

protected:
    void StartSubFlow(SorvaneLibrary::Fsm& subFlow) override
    {
        EmHumanActPatternRunner::StartSubFlow(subFlow);
        // A change of pattern starts the breather anew, so the attack waits until the timer has
        // passed 30 since the latest start, even if the unit is ready sooner.
        Timer = 0;
    }

private:
    static constexpr float BreatherFrames = 30;

    float Timer = 0;
};

REFLECT(EmHumanActExecuteAction, EmActSubFlowRunner);
REFLECT(EmHumanActPatternRunner, EmActSubFlowRunner);
REFLECT(EmHumanActExecuteFw, EmHumanActPatternRunner);
REFLECT(EmHumanActExecuteFwGetup, EmHumanActPatternRunner);
