/*
 * Provides the triangle helpers and the curve fineness that the shapes share, and builds the quad
 * and the box. A shape appends its points row by row and then has them joined as a grid, so
 * nothing may be appended in between. The corner order of a triangle is free here, because the
 * normals decide its winding later.
 */
#include "engine/render/geometry/Surface.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine
{
void Surface::AddGrid(size_t rows, size_t columns)
{
    // A 2 x 2 grid starting at 0 gives the triangles 0, 1, 3 and 0, 3, 2. The last column is not
    // joined to the first, so a closed shape must repeat its first column.
    const size_t first = Points.size() - rows * columns;
    for (size_t row = 0; row + 1 < rows; ++row)
    {
        for (size_t column = 0; column + 1 < columns; ++column)
        {
            const size_t corner = first + row * columns + column;
            AddTriangle(corner, corner + 1, corner + columns + 1);
            AddTriangle(corner, corner + columns + 1, corner + columns);
        }
    }
}

void Surface::AddTriangle(size_t a, size_t b, size_t c)
{
    for (size_t index : {a, b, c})
        Indices.push_back(static_cast<uint32_t>(index));
}

int SegmentsFor(float radius, float pixelsPerUnit)
{
    // This keeps every chord within about half a pixel of its arc.
    constexpr float SegmentsPerRootPixel = 3.3f;
    constexpr int Fewest = 6;
    constexpr int Most = 96;
    // Radius 0.5 at 100 pixels per unit: 3.3 * sqrt(50) is about 23, made even as 24. Four times
    // the size only doubles the count.
    const int segments = ToInt(SegmentsPerRootPixel * std::sqrt(std::abs(radius) * pixelsPerUnit));
    return std::clamp(segments + segments % 2, Fewest, Most);
}

Surface QuadSurface(const MeshPart& part)
{
    Surface surface;
    surface.IsFlat = true;
    for (float v : {0.0f, 1.0f})
    {
        for (float u : {0.0f, 1.0f})
        {
            const Vec3 position{(u - 0.5f) * part.Size.x, (v - 0.5f) * part.Size.y, 0.0f};
            surface.Points.push_back({position, {0.0f, 0.0f, -1.0f}, v, {u, v}});
        }
    }
    surface.AddGrid(2, 2);
    return surface;
}

Surface BoxSurface(const MeshPart& part, float pixelsPerUnit)
{
    // A ball cut into eighths, each moved out to its corner; the strips between them are the faces.
    constexpr float QuarterTurn = 90.0f * DegToRad;
    const Vec3 half = part.Size * 0.5f;
    // A size of 1 x 1 x 0.2 with `Round` 0.3 gets 0.1; more would push the eighths past each
    // other.
    const float round = std::min({part.Round, half.x, half.y, half.z});
    const int steps = round > 0.0f ? std::max(1, SegmentsFor(round, pixelsPerUnit) / 4) : 1;
    const size_t columns = 4 * (steps + 1) + 1;
    const size_t rows = 2 * (steps + 1);

    Surface surface;
    for (size_t row = 0; row < rows; ++row)
    {
        const int upper = static_cast<int>(row) / (steps + 1);
        // With one step the four rows lie at -90, 0, 0 and 90 degrees; the doubled middle row
        // spans the side faces.
        const float latitude = QuarterTurn * (static_cast<float>(static_cast<int>(row) - upper) / steps - 1.0f);
        for (size_t column = 0; column < columns; ++column)
        {
            // The last column takes place 0 again, so the seam meets exactly instead of up to
            // rounding.
            const int place = static_cast<int>(column % (columns - 1));
            const int quadrant = place / (steps + 1);
            const float longitude = QuarterTurn * static_cast<float>(place - quadrant) / steps;
            const Vec3 normal{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                              std::cos(latitude) * std::cos(longitude)};
            const Vec3 corner{(quadrant < 2 ? 1.0f : -1.0f) * (half.x - round),
                              (upper ? 1.0f : -1.0f) * (half.y - round),
                              (quadrant == 0 || quadrant == 3 ? 1.0f : -1.0f) * (half.z - round)};
            const Vec3 position = corner + normal * round;
            const float along = half.y > 0.0f ? 0.5f + 0.5f * position.y / half.y : 0.0f;
            // A `Taper` of 0.5 leaves the bottom as it is and narrows x and z to 0.75 at
            // mid-height.
            const float taper = 1.0f + (part.Taper - 1.0f) * along;
            surface.Points.push_back({{position.x * taper, position.y, position.z * taper}, normal, along, {}});
        }
    }
    surface.AddGrid(rows, columns);

    const size_t quarter = steps + 1;
    // In the first and last row the points of a quadrant meet in one corner, so four corners are
    // enough to close bottom and top.
    for (size_t cap : {size_t{0}, (rows - 1) * columns})
    {
        surface.AddTriangle(cap, cap + quarter, cap + 2 * quarter);
        surface.AddTriangle(cap, cap + 2 * quarter, cap + 3 * quarter);
    }
    return surface;
}
} // namespace engine
