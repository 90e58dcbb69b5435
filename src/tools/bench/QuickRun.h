#pragma once

#include <cstdlib>
#include <cstring>

namespace bench
{
/// Set, VANTORIN_BENCH_QUICK=1 has every benchmark run once and briefly, only to show that it still runs to its end
/// and reports its figures; such figures measure nothing. It is read when the benchmarks are registered, before
/// `main`, and so it is a variable of the environment rather than an option.
inline bool IsQuickRun()
{
    static const bool quick = [] {
        const char* value = std::getenv("VANTORIN_BENCH_QUICK");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return quick;
}

/// The frames that a quick run measures where a full one measures a minute or so.
inline constexpr int QuickFrames = 30;

/// A benchmark's count of iterations, or of whatever else it repeats: the full count, or a small one in a quick run.
inline int Runs(int full, int quick = 1)
{
    return IsQuickRun() ? quick : full;
}
} // namespace bench
