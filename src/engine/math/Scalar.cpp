/*
 * Rounds, steps and wraps single numbers; the angle functions and PingPong rest on Repeat.
 */
#include "engine/math/Scalar.h"

#include <algorithm>

namespace engine
{
int RoundToInt(float value)
{
    return ToInt(std::nearbyint(value));
}

int FloorToInt(float value)
{
    return ToInt(std::floor(value));
}

float MoveTowards(float from, float to, float maxStep)
{
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float Repeat(float value, float length)
{
    // -90 in 360 gives 270. The clamp catches rounding that would land just outside the range.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float PingPong(float value, float length)
{
    // With a length of 10, 13 comes back as 7.
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float DeltaAngle(float from, float to)
{
    const float turn = Repeat(to - from, 360);
    // From 350 to 10 gives 20, and from 10 to 350 gives -20.
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t)
{
    return from + DeltaAngle(from, to) * Clamp01(t);
}
} // namespace engine
