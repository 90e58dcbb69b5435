#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/support/ShlSkillCtrl.h"

/// Counts the turns that a charging warrior's side begins, and brings the axe down when that side's turns end.
class ShlSkillCtrlChargeAxe : public ShlSkillCtrl
{
public:
    void Init() override;
    void Final() override;
    /// A blow that makes the warrior react breaks the charge.
    bool OnDamageCharacterBase(HitInfo& mine, HitInfo& other) override;
    void OnPlayerTurnEndEvent() override;
    void OnEnableSkillCtrl() override;
    /// Lets the first charge aura fade, when the stance shows its own.
    void StopVfx();

    VfxHandle FirstVfx;
    int ChargeTurn = 0;

private:
    void OnMyTurnEnterPlayerBase() { ++ChargeTurn; }
};
