#pragma once

#include "battle/shell/support/ShlBerserkTurns.h"

/// An enemy's berserker: its damage dealt and taken rise one level a turn, for three turns at the most, while it keeps
/// landing hits. The families differ only in their three levels.
class ShlSkillCtrlEnemyBerserker : public ShlBerserkTurns
{
public:
    struct Param
    {
        float AtkDamageUpRate = 1; ///< A factor.
        float DefDamageUpRate = 1; ///< A factor; above 1 the enemy takes more.
    };

    void Init() override;

    std::vector<Param> Level3;
    Param param, param2, param3;

protected:
    /// The three levels, the first first.
    virtual std::array<Param, 3> Levels() const = 0;

private:
    void ApplyRates() override;
    int LastStep() const override { return 2; }
};
