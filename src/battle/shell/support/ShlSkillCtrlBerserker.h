#pragma once

#include "battle/shell/support/ShlBerserkTurns.h"

class BerserkerAdjustParam;

/// The berserk of a player's skill: its stages, and the number of turns it lasts, are the skill's tuning at its level.
class ShlSkillCtrlBerserker : public ShlBerserkTurns
{
public:
    void Init() override;

    bool CreateFlag = false;
    VfxHandle Vfx;
    Shared<BerserkerAdjustParam> ajp;

private:
    void ApplyRates() override;
    int LastStep() const override;
};
