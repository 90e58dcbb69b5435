// How much memory the game holds after a boss battle without drawing, and whether fifty more battles make it grow.
#include "tools/bench/BossBattle.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace memory_bench
{
constexpr int MoreBattles = 50;
/// Enough for the short fights below, which end in a few turns.
constexpr int BattleFrames = 36000;
constexpr int ShortFightHp = 2000;

/// The resident memory of this process, in megabytes.
double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void MemoryAfterBattles(benchmark::State& state)
{
    bench::BossBattle battle;
    const support::BattlePlan plan = bench::BossPlan(1, ShortFightHp);
    for (auto _ : state)
    {
        if (!battle.Begin(plan) || !battle.PlayToEnd(BattleFrames))
        {
            state.SkipWithError(battle.Problem.c_str());
            return;
        }
        const double first = ResidentMegabytes();
        for (int more = 0; more < MoreBattles; ++more)
        {
            if (!battle.Again(plan) || !battle.PlayToEnd(BattleFrames))
            {
                state.SkipWithError(battle.Problem.c_str());
                return;
            }
        }
        const double after = ResidentMegabytes();
        state.counters["first_MB"] = first;
        state.counters["after_MB"] = after;
        state.counters["growth_pct"] = 100.0 * (after - first) / first;
    }
}

BENCHMARK(MemoryAfterBattles)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace memory_bench
