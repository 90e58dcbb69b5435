#pragma once

#include "battle/framework/records/SkillInfo.h"
#include "battle/shell/framework/ShlBase.h"

class MsgSkillCtrlSync;
class PlayerBase;

/// The invisible shell that a lasting skill leaves beside its character; it listens until the skill is spent.
class ShlSkillCtrl : public ShlBase
{
public:
    enum class VFX_TYPE
    {
        DEFAULT,
        GISEI,
        AIRKILLING,
    };

    ShlSkillCtrl();
    void Init() override;
    void Move() override;
    void Final() override;

    Ref<CharacterBase> Character() const;
    Ref<PlayerBase> Player() const;
    void ActIdle() { OnIdle(false); }

    /// Whether the owner is in a state that ends the skill.
    virtual bool CheckCharacterState();
    virtual void OnEnableSkillCtrl() { IsDead = false; }
    /// Ends the skill; `syncDie` cuts its effects off at once.
    virtual void OnIdle(bool syncDie);
    /// The host still runs a skill that this device had ended.
    virtual void OnResurrect();
    virtual void PlayVfxList(const std::vector<std::string>& names, Vec3 scale = Vec3::One,
                             Ref<engine::Node> parent = nullptr, VFX_TYPE type = VFX_TYPE::DEFAULT);
    virtual void StopVfxList(bool force);

    // The owner's events
    virtual void OnTurnEnterCharacterBase() {}
    virtual void OnTurnLeaveCharacterBase() {}
    virtual void OnFootwork();
    virtual void OnExecuteSkill(SkillInfo::SKILL_ID) {}
    virtual void OnPlayerTurnEndEvent();
    virtual bool OnPreDamageCharacterBase(HitInfo&, HitInfo&) { return true; }
    virtual bool OnDamageCharacterBase(HitInfo&, HitInfo&) { return true; }

    Ref<SorvaneLibrary::Fsm> SkillFsm; ///< The skill's own machine, which an exclusive controller keeps running.
    SkillInfo::SKILL_ID SkillId = SkillInfo::NONE;
    int SkillLevel = 0;
    int SkillIdx = -1;
    bool IsExclusive = false;
    bool FollowCharacter = true;
    std::vector<VfxHandle> SkillCtrlVfxList;
    Shared<MsgSkillCtrlSync> msgSkillCtrlSync;

protected:
    void EndSubFsm();
    /// Hands OnPlayerTurnEndEvent to the stage, for the end of the turns of the owner's side.
    void EntryTurnEndEvent();
    void RemoveTurnEndEvent();

private:
    bool TakeSlot(PlayerBase& player);
    void SendUnitTurnSyncSkillCtrl();
    void RecvUnitTurnSyncSkillCtrl();
};
