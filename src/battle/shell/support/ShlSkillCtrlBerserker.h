#pragma once

#include "battle/shell/support/ShlSkillCtrl.h"

class BerserkerAdjustParam;

/// Raises its owner's attack and defence damage rates one stage a turn, for as long as the owner hits in each turn.
class ShlSkillCtrlBerserker : public ShlSkillCtrl
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        CHECK,
        END,
    };

    void Init() override;
    void Move() override;
    void Final() override;
    void setEnd();

    RNO Rno = RNO::INIT;
    int Step = 0;
    bool AttackFlag = false;
    bool CreateFlag = false;
    VfxHandle Vfx;
    std::vector<std::vector<std::string>> vfxName{{"efp_berserker_00"}, {"efp_berserker_01"}, {"efp_berserker_02"}};
    Shared<BerserkerAdjustParam> ajp;

private:
    /// The motion frame of the cast at which the berserk takes hold.
    static constexpr float StartFrame = 55;
    static constexpr int LastLookStep = 2;

    void ApplyRates();
    void PlayStepLook();
};
