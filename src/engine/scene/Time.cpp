/*
 * Keeps one global clock that Advance moves by a step and the getters merely read, so all callers
 * within a frame see the same values.
 */
#include "engine/scene/Time.h"

namespace engine::Time
{
namespace time_detail
{
struct Clock
{
    float Scale = 1;
    float Delta = 0;
    float UnscaledDelta = 0;
    // The totals are doubles, so that adding many small steps loses little; they are narrowed to
    // float on reading.
    double Now = 0;
    double RealNow = 0;
    int64_t FrameCount = 0;
};

Clock clock;
} // namespace time_detail

float Delta()
{
    return time_detail::clock.Delta;
}

float UnscaledDelta()
{
    return time_detail::clock.UnscaledDelta;
}

float Now()
{
    return static_cast<float>(time_detail::clock.Now);
}

float RealNow()
{
    return static_cast<float>(time_detail::clock.RealNow);
}

int64_t FrameCount()
{
    return time_detail::clock.FrameCount;
}

void SetScale(float scale)
{
    time_detail::clock.Scale = scale;
}

void Advance(float seconds)
{
    auto& clock = time_detail::clock;
    clock.UnscaledDelta = seconds;
    // With a scale of 0.5, a step of 0.02 s gives a Delta of 0.01, while RealNow still gains 0.02.
    clock.Delta = seconds * clock.Scale;
    clock.Now += clock.Delta;
    clock.RealNow += seconds;
    ++clock.FrameCount;
}

void Reset()
{
    time_detail::clock = {};
}
} // namespace engine::Time
