#pragma once

#include "battle/shell/support/ShlSkillCtrl.h"

/// The controller of the thief's dances: it keeps the dance going until the next turn of the dancer's side begins, and
/// breaks it off when a foe's blow throws the dancer about.
class ShlSkillCtrlMai : public ShlSkillCtrl
{
public:
    void Init() override;
    void Final() override;
    bool OnDamageCharacterBase(HitInfo& mine, HitInfo& other) override;

    /// Whether the blow breaks the dance: never a friend's, else any that makes the dancer react.
    bool CancelSkill(const HitInfo& mine, const HitInfo& other) const;
    void OnPlayerTurnBeforeEvent();

private:
    bool IsForNpc() const;
};

/// Senjin no Mai's controller.
class ShlSkillCtrlSenjinNoMai : public ShlSkillCtrlMai
{
};

/// Houjou no Mai's controller.
class ShlSkillCtrlHoujouNoMai : public ShlSkillCtrlMai
{
};

/// Moonlight Step's controller.
class ShlSkillCtrlMoonLightStep : public ShlSkillCtrlMai
{
};

/// Sunrise Step's controller, which lets the dance's smash happen once in each friend's turn.
class ShlSkillCtrlSunRiseStep : public ShlSkillCtrlMai
{
public:
    void Init() override;
    void Final() override;

    bool IsSmashDone() const { return isSmashDone; }
    void SetIsSmashDone(bool done) { isSmashDone = done; }
    void OnMyTurnLeaveEvent();

private:
    bool isSmashDone = false;
};
