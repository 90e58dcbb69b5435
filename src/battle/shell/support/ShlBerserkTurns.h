#pragma once

#include <string>
#include <vector>

#include "battle/shell/support/ShlSkillCtrl.h"

/// Raises its owner's attack and defence damage rates one stage a turn, for as long as the owner hits in each turn.
/// What the stages are, and how many, is the user's own.
class ShlBerserkTurns : public ShlSkillCtrl
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        CHECK,
        END,
    };

    void Move() override;
    void Final() override;
    void setEnd();

    RNO Rno = RNO::INIT;
    int Step = 0;
    bool AttackFlag = false;
    std::vector<std::vector<std::string>> vfxName{{"efp_berserker_00"}, {"efp_berserker_01"}, {"efp_berserker_02"}};

protected:
    /// Back to the first stage, with no look shown.
    void ResetTurns();
    /// Sets the owner's rates for the present stage.
    virtual void ApplyRates() = 0;
    /// The last stage that a turn with a hit may lead on to.
    virtual int LastStep() const = 0;

private:
    /// The motion frame of the cast at which the berserk takes hold.
    static constexpr float StartFrame = 55;
    static constexpr int LastLookStep = 2;

    void PlayStepLook();
};
