// How long a frame of a boss battle takes without drawing, with the usual cast and with four times the foes.
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "engine/scene/Frame.h"
#include "support/engine/EngineTest.h"
#include "tools/bench/BossBattle.h"
#include "tools/bench/FrameSamples.h"
#include "tools/bench/QuickRun.h"

namespace battle_frame_bench
{
void PlayFrames(benchmark::State& state, const support::BattlePlan& plan)
{
    bench::BossBattle battle;
    if (!battle.Begin(plan))
    {
        state.SkipWithError(battle.Problem.c_str());
        return;
    }
    bench::FrameSamples samples;
    for (auto _ : state)
    {
        battle.Touch();
        const auto start = bench::FrameSamples::Clock::now();
        engine::Frame::Run(support::FrameSeconds);
        samples.Add(bench::FrameSamples::Clock::now() - start);
        state.SetIterationTime(bench::SecondsSince(start));
        if (!bench::BossBattle::IsRunning())
        {
            state.SkipWithError("The boss battle ended early");
            break;
        }
    }
    samples.Report(state);
    state.counters["units"] = bench::BossBattle::UnitCount();
}

void BossBattleFrame(benchmark::State& state)
{
    PlayFrames(state, bench::BossPlan(static_cast<int>(state.range(0))));
}

/// The same minute against each of the other bosses (see `OtherBosses`).
void OtherBossFrame(benchmark::State& state, const std::string& boss)
{
    PlayFrames(state, bench::BossPlan(1, 3000000, boss));
}

/// The same minute against the golem, with its four limbs and the record of its core beside it.
void GolemFrame(benchmark::State& state, const std::string& boss)
{
    support::BattlePlan plan = bench::BossPlan(1, 3000000, boss);
    auto& enemies = plan.Stages.at(0).Enemies;
    for (const char piece : {'a', 'b', 'c', 'd'})
        enemies.push_back({.Model = boss + piece, .At = {0, 3}, .Hp = 3000000, .FirstWait = 2, .Wait = 2});
    enemies.push_back({.Model = boss, .At = {0, 3}, .AppearType = static_cast<int>(WaveUnitAppearType::Em022Core)});
    PlayFrames(state, plan);
}

// A minute of play: some twenty turns of flicks, the boss's attacks and the foes' replies.
BENCHMARK(BossBattleFrame)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(bench::Runs(3600, bench::QuickFrames))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// The shield knight, light and dark; the spider with its bomb, web and children; the ice dragon, armoured and dark;
/// the light dragon with its barrier and flash; the basilisk among its mushrooms and among its bomber rocks; the fire
/// wyrm with its spin and pools; the gravity giant with its black hole; the crab, with its missiles and with its
/// bubbles; the skeleton lord with the skeletons that it calls; the light wyvern with its thunder; and the water helmet
/// crab with the little crabs that it calls.
constexpr const char* OtherBosses[] = {"em007_04", "em007_05", "em019_02", "em004_02", "em004_05",
                                       "em024_04", "em036_03", "em036_01", "em016_01", "em018_05",
                                       "em008_01", "em008_02", "em021_05", "em003_04", "em046_02"};

[[maybe_unused]] const bool OtherBossesRegistered = [] {
    for (const char* boss : OtherBosses)
        benchmark::RegisterBenchmark((std::string("OtherBossFrame/") + boss).c_str(),
                                     [boss](benchmark::State& state) { OtherBossFrame(state, boss); })
            ->Iterations(bench::Runs(3600, bench::QuickFrames))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();
BENCHMARK_CAPTURE(GolemFrame, em022_05, std::string("em022_05"))
    ->Iterations(bench::Runs(3600, bench::QuickFrames))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace battle_frame_bench
