#pragma once

#include "engine/math/Vector.h"

namespace engine
{
/// A half-line whose direction has unit length.
struct Ray
{
    Vec3 PointAt(float distance) const { return Origin + Direction * distance; }

    Vec3 Origin;
    Vec3 Direction;
};
} // namespace engine
