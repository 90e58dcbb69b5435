// How much memory the game holds after a boss battle without drawing, and whether fifty more battles make it grow.
#include "tools/bench/BossBattle.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>

namespace memory_bench
{
constexpr int MoreBattles = 50;
/// Enough for the short fights below, which end in a few turns.
constexpr int BattleFrames = 36000;
constexpr int ShortFightHp = 2000;

constexpr double Megabyte = 1024.0 * 1024.0;

/// The memory that this process has allocated and not freed, in megabytes.
double AllocatedMegabytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / Megabyte;
}

/// The resident memory of this process, in megabytes. It does not shrink when memory is freed, so it tells the
/// truth only in a process that has not drawn or played anything else before.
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
        const double first = AllocatedMegabytes();
        const double firstResident = ResidentMegabytes();
        for (int more = 0; more < MoreBattles; ++more)
        {
            if (!battle.Again(plan) || !battle.PlayToEnd(BattleFrames))
            {
                state.SkipWithError(battle.Problem.c_str());
                return;
            }
        }
        const double after = AllocatedMegabytes();
        state.counters["heap_MB"] = first;
        state.counters["heap_after_MB"] = after;
        state.counters["heap_growth_pct"] = 100.0 * (after - first) / first;
        state.counters["resident_MB"] = firstResident;
        state.counters["resident_after_MB"] = ResidentMegabytes();
    }
}

BENCHMARK(MemoryAfterBattles)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace memory_bench
