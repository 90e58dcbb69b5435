// How much memory the game holds without drawing once a new player has opened every screen and played fifty battles,
// and whether fifty more make it grow.
#include "tools/bench/GameTour.h"
#include "tools/bench/QuickRun.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>

namespace memory_bench
{
const int Battles = bench::Runs(50);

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

double GrowthPercent(double before, double after)
{
    return 100.0 * (after - before) / before;
}

void MemoryAfterScreensAndBattles(benchmark::State& state)
{
    for (auto _ : state)
    {
        bench::GameTour tour;
        if (!tour.Reach() || !tour.VisitEveryScreen() || !tour.PlayQuests(Battles))
        {
            state.SkipWithError(tour.Problem.c_str());
            return;
        }
        const double heap = AllocatedMegabytes();
        const double resident = ResidentMegabytes();
        if (!tour.PlayQuests(Battles))
        {
            state.SkipWithError(tour.Problem.c_str());
            return;
        }
        const double heapAfter = AllocatedMegabytes();
        const double residentAfter = ResidentMegabytes();
        state.counters["heap_MB"] = heap;
        state.counters["heap_after_MB"] = heapAfter;
        state.counters["heap_growth_pct"] = GrowthPercent(heap, heapAfter);
        state.counters["resident_MB"] = resident;
        state.counters["resident_after_MB"] = residentAfter;
        state.counters["resident_growth_pct"] = GrowthPercent(resident, residentAfter);
        state.counters["battles"] = tour.Battles;
    }
}

BENCHMARK(MemoryAfterScreensAndBattles)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace memory_bench
