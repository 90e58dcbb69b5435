#pragma once

#include <vector>

namespace engine
{
/// A value over time: cubic pieces through keys with slopes, level before the first key and after the last.
struct Curve
{
    /// In content: `{time, value, inSlope, outSlope}`.
    struct Key
    {
        float Time = 0;
        float Value = 0;
        float InSlope = 0;
        float OutSlope = 0;
    };

    std::vector<Key> Keys; ///< by rising time

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
};
} // namespace engine
