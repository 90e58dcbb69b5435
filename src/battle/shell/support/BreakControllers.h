#pragma once

#include "battle/shell/support/ShlSkillCtrl.h"

class ShlSoulBreak;

/// Holds a fencer in the soul break until its side's turns end, and then has the marks on the enemy struck.
class ShlSkillCtrlSoulBreak : public ShlSkillCtrl
{
public:
    void Init() override;
    void Final() override;
    void OnPlayerTurnEndEvent() override;
    /// Has the marking shell strike the enemy that it marks; the skill's execute act calls it.
    void Attack();

    Ref<::ShlSoulBreak> ShlSoulBreak; ///< The shell that marks the enemy.
};

/// Holds an archer in the thunder break, riding on the bolt that it shot, and drops the thunder when its side's turns
/// end.
class ShlSkillCtrlThunderBreak : public ShlSkillCtrl
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
    void OnPlayerTurnEndEvent() override;
};
