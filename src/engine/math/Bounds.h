#pragma once

#include "engine/math/Vector.h"

namespace engine
{
/// A box along the axes.
struct Bounds
{
    Vec3 Center;
    Vec3 Extents; ///< half its size

    Bounds() = default;
    Bounds(Vec3 center, Vec3 size) : Center(center), Extents(size / 2) {}

    Vec3 Size() const { return Extents * 2; }
    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }

    /// Grows just enough to hold it.
    void Encapsulate(const Bounds& other)
    {
        const Vec3 min = engine::Min(Min(), other.Min());
        const Vec3 max = engine::Max(Max(), other.Max());
        *this = {(min + max) / 2, max - min};
    }
    void Encapsulate(Vec3 point) { Encapsulate(Bounds(point, Vec3::Zero)); }
};
} // namespace engine
