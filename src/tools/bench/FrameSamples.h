#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench
{
/// The lengths of measured frames, and the figures that a benchmark reports of them.
class FrameSamples
{
public:
    using Clock = std::chrono::steady_clock;

    void Add(Clock::duration length)
    {
        _milliseconds.push_back(std::chrono::duration<double, std::milli>(length).count());
    }

    /// Takes in what another set measured, such as another client's.
    void Add(const FrameSamples& other)
    {
        _milliseconds.insert(_milliseconds.end(), other._milliseconds.begin(), other._milliseconds.end());
    }

    size_t Count() const { return _milliseconds.size(); }

    /// The nearest-rank percentile, for a share between 0 and 1.
    double Percentile(double share) const
    {
        if (_milliseconds.empty())
            return 0.0;
        std::vector<double> sorted = _milliseconds;
        std::ranges::sort(sorted);
        const auto rank = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(rank, sorted.size() - 1)];
    }

    /// The share of frames, in per cent, that took at most this long.
    double PercentWithin(double milliseconds) const
    {
        if (_milliseconds.empty())
            return 0.0;
        const auto within = std::ranges::count_if(_milliseconds, [&](double length) { return length <= milliseconds; });
        return 100.0 * static_cast<double>(within) / static_cast<double>(_milliseconds.size());
    }

    void Report(benchmark::State& state) const
    {
        state.counters["median_ms"] = Percentile(0.5);
        state.counters["p99_ms"] = Percentile(0.99);
        state.counters["max_ms"] = Percentile(1.0);
    }

private:
    std::vector<double> _milliseconds;
};

/// Seconds since `start`, for a benchmark's manual timing.
inline double SecondsSince(FrameSamples::Clock::time_point start)
{
    return std::chrono::duration<double>(FrameSamples::Clock::now() - start).count();
}
} // namespace bench
