#pragma once

#include "core/Core.h"

/// A value in a tuning record that overrides the current one only when its switch is on.
template <class T>
struct ToggleValue
{
    bool Toggle = false;
    T Value{};

    ToggleValue() = default;
    explicit ToggleValue(T val) : Value(val) {}
    ToggleValue(bool toggle, T value) : Toggle(toggle), Value(value) {}
};

using ToggleFloat = ToggleValue<float>;
using ToggleInt = ToggleValue<int>;
/// A flat offset kept as a 3-component vector with 0 for z, so that it adds to positions as it stands.
struct ToggleVector2 : ToggleValue<Vec3>
{
    ToggleVector2() = default;
    explicit ToggleVector2(Vec2 val) : ToggleValue<Vec3>(Vec3(val.x, val.y, 0)) {}
    ToggleVector2(bool toggle, Vec2 value) : ToggleValue<Vec3>(toggle, Vec3(value.x, value.y, 0)) {}
};
using ToggleVector3 = ToggleValue<Vec3>;
