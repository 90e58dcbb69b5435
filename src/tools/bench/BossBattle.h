#pragma once

#include "support/BattleFixture.h"

namespace bench
{
/// The four heroes of the story's first world against the elemental boss, two guards and two barrels; `scale`
/// multiplies the boss, its guards and the barrels. The foes' health decides how long the fight lasts, and `boss`
/// names the model of another boss to fight instead.
support::BattlePlan BossPlan(int scale = 1, int foeHp = 3000000, const std::string& boss = "em023_03");

/// Plays a planned battle without a window, one frame at a time, flicking whenever a hero may move.
class BossBattle : public support::BattleFixture
{
public:
    /// Starts a fresh engine and enters the battle; false, with the reason in `Problem`, when it does not begin.
    bool Begin(const support::BattlePlan& plan);
    /// Enters another battle on the running systems.
    bool Again(const support::BattlePlan& plan);
    /// Gives the touches of one frame, before the caller runs it.
    void Touch();
    /// Whether a battle is under way.
    static bool IsRunning();
    using BattleFixture::Fill;
    using BattleFixture::Prepare;

    /// The units on the battle's move lines.
    static int UnitCount();

    std::string Problem;

private:
    void TestBody() override {}
    bool Entered(const Outcome& outcome);

    int _SweepFrame = -1;
    int _Flicks = 0;
    Vec2 _Finger;
};
} // namespace bench
