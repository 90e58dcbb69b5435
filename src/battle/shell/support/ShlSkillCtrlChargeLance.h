#pragma once

#include "battle/shell/support/ShlSkillCtrl.h"

/// Counts the turns that a charging knight's side begins, and releases the lance when that side's turns end.
class ShlSkillCtrlChargeLance : public ShlSkillCtrl
{
public:
    void Init() override;
    void Final() override;
    /// A blow that makes the knight react breaks the charge.
    bool OnDamageCharacterBase(HitInfo& mine, HitInfo& other) override;
    void OnPlayerTurnEndEvent() override;

    int ChargeTurn = 0;

private:
    void OnMyTurnEnterPlayerBase() { ++ChargeTurn; }
};
