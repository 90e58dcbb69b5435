#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace engine
{
/// A point of a flat line with the normal on its right-hand side.
struct ContourPoint
{
    Vec2 Position;
    Vec2 Normal;
    /// The corner of the line that it was made from.
    size_t Corner = 0;
};

/// Gives a line its normals: gentle corners are smoothed, sharp ones appear twice, once for each side.
std::vector<ContourPoint> TraceContour(const std::vector<Vec2>& corners, bool closed);

/// Reads a list of numbers as points and scales them.
std::vector<Vec2> ToCorners(const std::vector<float>& numbers, Vec2 scale);
} // namespace engine
