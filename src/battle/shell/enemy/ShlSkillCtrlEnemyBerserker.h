#pragma once

#include "battle/shell/support/ShlSkillCtrl.h"

/// An enemy's berserker: its damage dealt and taken rise one level a turn, for three turns at the most, while it keeps
/// landing hits. The families differ only in their three levels.
class ShlSkillCtrlEnemyBerserker : public ShlSkillCtrl
{
public:
    struct Param
    {
        float AtkDamageUpRate = 1; ///< A factor.
        float DefDamageUpRate = 1; ///< A factor; above 1 the enemy takes more.
    };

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

    std::vector<Param> Level3;
    Param param, param2, param3;
    RNO Rno = RNO::INIT;
    int Step = 0;
    bool AttackFlag = false;
    std::vector<std::vector<std::string>> vfxName{{"efp_berserker_00"}, {"efp_berserker_01"}, {"efp_berserker_02"}};

protected:
    /// The three levels, the first first.
    virtual std::array<Param, 3> Levels() const = 0;

private:
    static constexpr float StartFrame = 55;
    static constexpr int LastStep = 2;

    void ApplyRates() const;
    void PlayStepLook();
};
