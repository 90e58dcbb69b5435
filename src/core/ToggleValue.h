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
using ToggleVector2 = ToggleValue<Vec2>;
using ToggleVector3 = ToggleValue<Vec3>;
