/*
 * Lays out boss battles and plays them with a simulated finger, one step per frame. `Begin` or
 * `Again` enters a battle, after which the caller alternates `Touch` with running a frame. `Touch`
 * keeps its place in `_SweepFrame`: -1 while the finger is up, 0 to 5 while it is down. The
 * battle's own singletons tell whether it still runs and how many units it has.
 */
#include "tools/bench/BossBattle.h"

#include "battle/framework/GameMain.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/BattleRootManager.h"
#include "engine/input/Input.h"

namespace bench
{
namespace boss_battle
{
constexpr int SweepFrames = 5;
constexpr float SweepPixelsPerFrame = 90;
const Vec2 FingerStart{540, 900};
/// Turns each flick from the last, so that the heroes cross the whole arena.
constexpr float FlickTurnDegrees = 137.5f;
constexpr float FlickSpreadDegrees = 60;
} // namespace boss_battle

support::BattlePlan BossPlan(int scale, int foeHp, const std::string& boss)
{
    support::BattlePlan plan;
    // The default plan's party and enemies make way for these; its first stage is kept and filled,
    // so it must have one.
    plan.Party.clear();
    const std::vector<std::pair<std::string, Vec2>> heroes = {
        {"pl0001", {-1.5f, -4}}, {"pl0003", {-0.5f, -4.5f}}, {"pl0007", {0.5f, -4.5f}}, {"pl0009", {1.5f, -4}}};
    for (const auto& [model, at] : heroes)
        plan.Party.push_back({.Model = model, .At = at, .Hp = 500000, .Attack = 300, .Magic = 300, .Defence = 200});

    support::BattlePlan::Stage& stage = plan.Stages.at(0);
    stage.Enemies.clear();
    // Each copy takes a column of the arena's northern half.
    for (int copy = 0; copy < scale; ++copy)
    {
        // A single copy stands in the middle, which also avoids dividing by zero. A scale of 4
        // gives the columns -3, -1, 1 and 3.
        const float column =
            scale == 1 ? 0.0f : -3.0f + 6.0f * static_cast<float>(copy) / static_cast<float>(scale - 1);
        // Only the first copy is marked as the boss; the others share its model and health as
        // ordinary foes.
        stage.Enemies.push_back(
            {.Model = boss, .At = {column, 3}, .Hp = foeHp, .FirstWait = 2, .Wait = 2, .IsBoss = copy == 0});
        for (const float side : {-1.0f, 1.0f})
        {
            stage.Enemies.push_back(
                {.Model = "em001_01", .At = {column + side * 0.8f, 1}, .Hp = foeHp, .FirstWait = 1, .Wait = 2});
            stage.Objects.push_back({.Model = "om0500", .At = {column + side * 0.6f, -1.5f}});
        }
    }
    return plan;
}

bool BossBattle::Entered(const Outcome& outcome)
{
    if (!outcome)
        Problem = outcome.message();
    // A battle left in the middle of a sweep must not pass its finger on to the next. `_Flicks`
    // runs on, so the directions continue from the last battle.
    _SweepFrame = -1;
    return static_cast<bool>(outcome);
}

bool BossBattle::Begin(const support::BattlePlan& plan)
{
    Prepare(plan);
    return Entered(Enter());
}

bool BossBattle::Again(const support::BattlePlan& plan)
{
    // As the quest menu does, each battle gets a context of its own, which lets the last one's requests go.
    if (const Ref<BattleContext> previous = BattleContext::Instance())
        previous->GetNode()->Destroy();
    // Cleared before `Fill`, so that it cannot reach the old battle's context through
    // `Instance()`.
    BattleContext::SetInstance(nullptr);
    Fill(plan);
    return Entered(Enter());
}

void BossBattle::Touch()
{
    using namespace boss_battle;
    // One flick takes seven calls: a press, five moves and a release. While no hero awaits a
    // flick, nothing is sent.
    if (_SweepFrame < 0)
    {
        if (!IsAwaitingFlick())
            return;
        _Finger = FingerStart;
        engine::Input::PressPointer(_Finger);
        _SweepFrame = 0;
        return;
    }
    if (_SweepFrame < SweepFrames)
    {
        // Keeps each angle from -60 up to, but not including, 60 degrees around the positive y
        // axis. Flick 0 goes at -60, flick 1 at 137.5 - 120 - 60 = -42.5, and flick 2 at -25.
        const float turn = std::fmod(FlickTurnDegrees * static_cast<float>(_Flicks), 2 * FlickSpreadDegrees);
        const float angle = (turn - FlickSpreadDegrees) * engine::DegToRad;
        _Finger += Vec2{std::sin(angle), std::cos(angle)} * SweepPixelsPerFrame;
        engine::Input::MovePointer(_Finger);
        ++_SweepFrame;
        return;
    }
    engine::Input::ReleasePointer(_Finger);
    _SweepFrame = -1;
    ++_Flicks;
}

// Also false when no battle root exists yet, so it does not tell a battle that has ended from one
// that never began.
bool BossBattle::IsRunning()
{
    const Ref<BattleRootManager> root = BattleRootManager::Instance();
    return root && !root->IsEnd && GameMain::Instance();
}

int BossBattle::UnitCount()
{
    int count = 0;
    // Empty places in a line hold null references and are not counted. The unit manager must exist
    // when this is called.
    for (const MoveLine& line : UnitManager::Instance()->MoveLines)
        count += static_cast<int>(
            std::ranges::count_if(line.UnitList, [](const Ref<UnitBase>& unit) { return static_cast<bool>(unit); }));
    return count;
}
} // namespace bench
