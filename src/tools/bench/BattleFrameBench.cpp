// How long a frame of a boss battle takes without drawing, with the usual cast and with four times the foes.
#include "engine/scene/Frame.h"
#include "support/engine/EngineTest.h"
#include "tools/bench/BossBattle.h"
#include "tools/bench/FrameSamples.h"

namespace battle_frame_bench
{
void BossBattleFrame(benchmark::State& state)
{
    bench::BossBattle battle;
    if (!battle.Begin(bench::BossPlan(static_cast<int>(state.range(0)))))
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

// A minute of play: some twenty turns of flicks, the boss's attacks and the foes' replies.
BENCHMARK(BossBattleFrame)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(3600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace battle_frame_bench
