#pragma once

#include "battle/player/skill/SkillParam.h"

class MsgContinuousSkillSync;
class ShlBase;

/// The record of a skill that keeps working after the turn in which it was launched.
class SkillParamContinuousSkillBase : public SkillParam
{
public:
    void Init() override;
    void Final() override;
    void OnSkillExecuted() override;

    /// Hands the character's footwork over to the skill, when the skill has a footwork state.
    virtual void OnFootwork();
    /// Keeps the skill running past this turn; any other continuous skill of the character is cancelled.
    virtual void ContinueSkill(bool isResurrection);
    virtual void EndSkill();
    virtual void CancelSkill();
    virtual void AddDelegate();
    virtual void RemoveDelegate();

    bool IsExecuting() const { return isExecuting; }
    bool HasFootworkState() const;

    Shared<MsgContinuousSkillSync> msgContinuousSkillSync;
    engine::Event<> OnContinueSkill;
    engine::Event<> OnResurrectSkill; ///< The turn's master still runs a skill that this device had ended.
    engine::Event<> OnEndSkill;
    engine::Event<> OnCancelSkill;
    bool isExecuting = false;
    bool isContinued = false;

private:
    void StopIfNotContinued();
    void SendTurnSync();
    void ReceiveTurnSync();
    void Stop(bool resetAct);
};

/// A continuous skill whose shells live and die with it.
class SkillParamContinuousSkillwithShlBase : public SkillParamContinuousSkillBase
{
public:
    void Init() override;
    void Final() override;
    void OnSkillExecuted() override;

    virtual void ShlKillRequest();
    virtual void ShlResurrect();

    std::vector<Ref<ShlBase>> ContinuousShlList;
};
