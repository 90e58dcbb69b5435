#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine
{
inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegToRad = Pi / 180.0f; ///< a factor: `degrees * DegToRad`
inline constexpr float RadToDeg = 180.0f / Pi;

/// Unlike `std::clamp` it accepts `low` above `high`: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high)
{
    return value < low ? low : (value > high ? high : value);
}

constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float from, float to, float t)
{
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, from 0 to 1.
constexpr float InverseLerp(float from, float to, float value)
{
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// 1 for zero, too.
constexpr float Sign(float value)
{
    return value >= 0 ? 1.0f : -1.0f;
}

/// Cuts toward zero and saturates; not-a-number gives 0.
template <class Integer = int>
constexpr Integer ToInt(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (value != value)
        return 0;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

constexpr int64_t ToInt64(double value)
{
    return ToInt<int64_t>(value);
}

/// Halves go to the even neighbour.
int RoundToInt(float value);
int FloorToInt(float value);

float MoveTowards(float from, float to, float maxStep);
/// Wraps into 0 .. length, negative values too.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn between two angles, in degrees from -180 to 180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
} // namespace engine
