#pragma once

#include "engine/math/Vector.h"

namespace engine
{
/// A rectangle along the axes, given by its least corner and its size.
struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    constexpr bool operator==(const Rect&) const = default;
};
} // namespace engine
