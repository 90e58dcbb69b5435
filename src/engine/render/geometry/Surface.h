#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace engine
{
struct MeshPart;

/// The skin of one shape in its own space. A hard edge is a strip without width between two normals, which opens
/// when the outline is pushed out. Triangles may be wound either way.
struct Surface
{
    struct Point
    {
        Vec3 Position;
        Vec3 Normal;
        /// From 0 at the shape's start to 1 at its end, for its colour.
        float Along = 0.0f;
        Vec2 Uv;
    };

    /// Joins the last `rows` x `columns` points into a sheet.
    void AddGrid(size_t rows, size_t columns);
    void AddTriangle(size_t a, size_t b, size_t c);

    std::vector<Point> Points;
    std::vector<uint32_t> Indices;
    /// Has no outline.
    bool IsFlat = false;
};

/// How many straight pieces a full circle needs to look round.
int SegmentsFor(float radius, float pixelsPerUnit);

/// Balls, cylinders, tori, lathes and discs.
Surface TurnedSurface(const MeshPart& part, float pixelsPerUnit);
Surface BoxSurface(const MeshPart& part, float pixelsPerUnit);
Surface SlabSurface(const MeshPart& part);
Surface TubeSurface(const MeshPart& part, float pixelsPerUnit);
Surface QuadSurface(const MeshPart& part);
} // namespace engine
