/*
 * Keeps a skill running over several turns and keeps guests in step with the turn's master. A
 * launch marks the skill as executing, and unless ContinueSkill follows before the owner's turn
 * ends, that mark is dropped again. While the skill continues, it listens to the player's footwork
 * and to the unit's turn sync, where the master sends a message and a guest ends or revives its
 * own copy to match. The second class ties a list of shells to these events, so that they are
 * killed or revived with the skill.
 */
#include "battle/player/skill/SkillParamContinuousSkillBase.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/player/skill/PlayerMessages.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"

namespace continuous_skill
{
// A shell whose fsm lacks the parameter only gets a warning, and the caller carries on with it.
void Signal(ShlBase& shell, const char* parameter)
{
    if (shell.Fsm->IsBoolParameterExist(parameter))
        shell.Fsm->SetParameter(parameter, true);
    else
        Log::Warning("In the shl fsm, \"{}\" Parameter do NOT exist.", parameter);
}
} // namespace continuous_skill

REFLECT(SkillParamContinuousSkillBase, SkillParam);
REFLECT(SkillParamContinuousSkillwithShlBase, SkillParamContinuousSkillBase);

void SkillParamContinuousSkillBase::Init()
{
    msgContinuousSkillSync = New<MsgContinuousSkillSync>();
    isExecuting = false;
    isContinued = false;
    Unit->OnMyTurnLeave.Add(this, &SkillParamContinuousSkillBase::StopIfNotContinued);
}

void SkillParamContinuousSkillBase::Final()
{
    if (Unit)
        Unit->OnMyTurnLeave.RemoveAll(this);
    msgContinuousSkillSync = nullptr;
}

void SkillParamContinuousSkillBase::OnSkillExecuted()
{
    isExecuting = true;
    isContinued = false;
}

// Only the flag changes here; no end event is raised. isContinued stays true until the next
// launch, so later turn ends leave a continued skill running.
void SkillParamContinuousSkillBase::StopIfNotContinued()
{
    if (!isContinued)
        isExecuting = false;
}

bool SkillParamContinuousSkillBase::HasFootworkState() const
{
    return Fsm && Fsm->IsStateExist("Footwork");
}

void SkillParamContinuousSkillBase::OnFootwork()
{
    if (Unit && HasFootworkState())
        Unit->Fsm->SetParameter("ToSkillFootwork", true);
}

void SkillParamContinuousSkillBase::ContinueSkill(bool isResurrection)
{
    isExecuting = true;
    isContinued = true;
    // The others are cancelled before the footwork request below, because each cancel calls
    // LeaveSkillStates on this same player.
    for (const auto& skill : Character()->SkillParam)
    {
        const auto other = skill.As<SkillParamContinuousSkillBase>();
        if (other && other.Get() != this && other->IsExecuting())
            other->CancelSkill();
    }

    // The qualified call runs this class's version even when a derived skill overrides OnFootwork.
    SkillParamContinuousSkillBase::OnFootwork();
    // A skill that is launched again while it still runs must not listen twice.
    RemoveDelegate();
    AddDelegate();
    (isResurrection ? OnResurrectSkill : OnContinueSkill).Raise();
}

// Listeners hear the event before Stop, so they still find the skill executing and its fsm not yet
// sent to "Root". CancelSkill keeps the same order, but leaves the character's sub action alone.
void SkillParamContinuousSkillBase::EndSkill()
{
    OnEndSkill.Raise();
    Stop(true);
}

void SkillParamContinuousSkillBase::CancelSkill()
{
    OnCancelSkill.Raise();
    Stop(false);
}

void SkillParamContinuousSkillBase::Stop(bool resetAct)
{
    isExecuting = false;
    RemoveDelegate();
    if (Fsm)
        Fsm->ShiftState("Root");
    if (resetAct)
        Character()->EndSubAction();
    Player()->LeaveSkillStates();
}

void SkillParamContinuousSkillBase::AddDelegate()
{
    // Unlike the qualified call in ContinueSkill, a pointer to a virtual method reaches a derived
    // skill's override.
    Player()->OnFootwork.Add(this, &SkillParamContinuousSkillBase::OnFootwork);
    Unit->SendUnitTurnSync.Add(this, &SkillParamContinuousSkillBase::SendTurnSync);
    Unit->RecvUnitTurnSync.Add(this, &SkillParamContinuousSkillBase::ReceiveTurnSync);
}

void SkillParamContinuousSkillBase::RemoveDelegate()
{
    Player()->OnFootwork.RemoveAll(this);
    Unit->SendUnitTurnSync.RemoveAll(this);
    Unit->RecvUnitTurnSync.RemoveAll(this);
}

void SkillParamContinuousSkillBase::SendTurnSync()
{
    if (GameMain::Instance()->IsMulti && GameMain::Instance()->IsMaster)
        msgContinuousSkillSync->send();
}

void SkillParamContinuousSkillBase::ReceiveTurnSync()
{
    if (!GameMain::Instance()->IsMulti || GameMain::Instance()->IsMaster)
        return;

    // The answer is taken before the received data is deleted, so that one turn's message does not
    // count for the next sync. If both sides agree, nothing happens; otherwise the guest follows
    // the master.
    const bool runsOnMaster = msgContinuousSkillSync->isReceiveReset();
    msgContinuousSkillSync->deleteReceiveDataAll();
    if (!runsOnMaster && isExecuting)
        EndSkill();
    else if (runsOnMaster && !isExecuting)
        ContinueSkill(true);
}

void SkillParamContinuousSkillwithShlBase::Init()
{
    SkillParamContinuousSkillBase::Init();
    ContinuousShlList.clear();
    OnResurrectSkill.Add(this, &SkillParamContinuousSkillwithShlBase::ShlResurrect);
    OnCancelSkill.Add(this, &SkillParamContinuousSkillwithShlBase::ShlKillRequest);
    OnEndSkill.Add(this, &SkillParamContinuousSkillwithShlBase::ShlKillRequest);
}

void SkillParamContinuousSkillwithShlBase::Final()
{
    OnResurrectSkill.RemoveAll(this);
    OnCancelSkill.RemoveAll(this);
    OnEndSkill.RemoveAll(this);
    SkillParamContinuousSkillBase::Final();
}

void SkillParamContinuousSkillwithShlBase::OnSkillExecuted()
{
    SkillParamContinuousSkillBase::OnSkillExecuted();
    // Shells of an earlier launch are dropped from the list without being killed, so a later end
    // or cancel reaches only those added since this launch.
    ContinuousShlList.clear();
}

void SkillParamContinuousSkillwithShlBase::ShlKillRequest()
{
    for (const Ref<ShlBase>& shell : ContinuousShlList)
    {
        if (!shell)
            continue;
        // The abort flag is set first, so the shell's fsm already holds it when the kill is
        // requested.
        continuous_skill::Signal(*shell, "IsActionAbort");
        shell->KillRequest();
    }
}

void SkillParamContinuousSkillwithShlBase::ShlResurrect()
{
    for (const Ref<ShlBase>& shell : ContinuousShlList)
    {
        if (!shell)
            continue;
        continuous_skill::Signal(*shell, "IsActionEnd");
        shell->ShlResurrect();
    }
}
