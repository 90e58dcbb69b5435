/*
 * Builds a plate from a flat outline, with sides that slope from the full outline at mid-depth to
 * a smaller face at front and back. The outline is first put in anticlockwise order, on which the
 * inset, the outward normals and the ear cutting rely. The sides then become a sheet of six rows.
 * Both faces reuse one triangulation of the outer outline, which fits because the inset keeps the
 * number and order of the corners.
 */
#include "engine/render/Mesh.h"
#include "engine/render/geometry/Contour.h"
#include "engine/render/geometry/Surface.h"

#include <algorithm>
#include <numeric>

namespace engine
{
namespace slab_surface
{
/// Positive when a, b and c turn to the left.
float Turn(Vec2 a, Vec2 b, Vec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

void MakeAnticlockwise(std::vector<Vec2>& corners)
{
    // Adds up to twice the signed area: the square (0,0), (1,0), (1,1), (0,1) gives 2 and keeps
    // its order.
    float area = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i)
        area += Turn({}, corners[i], corners[(i + 1) % corners.size()]);
    if (area < 0.0f)
        std::ranges::reverse(corners);
}

std::vector<Vec2> Inset(const std::vector<Vec2>& corners, float distance)
{
    // Keeps needle-like corners from shooting far inwards.
    constexpr float MitreLimit = 0.35f;
    std::vector<Vec2> inset;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const Vec2 before = (corners[i] - corners[(i + corners.size() - 1) % corners.size()]).Normalized();
        const Vec2 after = (corners[(i + 1) % corners.size()] - corners[i]).Normalized();
        // The sum of both edges' left-hand normals. Divided by 1 plus the cosine of the bend, it
        // shifts both edges by `distance`: the square's corner at (0,0) moves by (distance,
        // distance).
        const Vec2 inward{-before.y - after.y, before.x + after.x};
        inset.push_back(corners[i] + inward * (distance / std::max(MitreLimit, 1.0f + Dot(before, after))));
    }
    return inset;
}

/// Cuts off one ear after another.
std::vector<size_t> Triangulate(const std::vector<Vec2>& corners)
{
    std::vector<size_t> left(corners.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<size_t> triangles;
    size_t failures = 0;
    // A cut removes one corner, so n corners give n - 2 triangles. Wrapping `at` keeps it valid
    // when the last entry was erased.
    for (size_t at = 0; left.size() >= 3; at %= left.size())
    {
        const size_t a = left[(at + left.size() - 1) % left.size()];
        const size_t b = left[at];
        const size_t c = left[(at + 1) % left.size()];
        const auto isInside = [&](size_t other) {
            const Vec2 point = corners[other];
            // The strict comparisons leave out a, b and c themselves, which lie on the triangle's
            // edges.
            return Turn(corners[a], corners[b], point) > 0.0f && Turn(corners[b], corners[c], point) > 0.0f &&
                   Turn(corners[c], corners[a], point) > 0.0f;
        };
        const bool isEar = Turn(corners[a], corners[b], corners[c]) > 0.0f && std::ranges::none_of(left, isInside);
        // An outline that crosses itself has no ear left; cutting anyway lets the loop end.
        if (!isEar && ++failures <= left.size())
        {
            ++at;
            continue;
        }
        triangles.insert(triangles.end(), {a, b, c});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
        failures = 0;
    }
    return triangles;
}
} // namespace slab_surface

Surface SlabSurface(const MeshPart& part)
{
    Surface surface;
    std::vector<Vec2> corners = ToCorners(part.Points, {part.Size.x, part.Size.y});
    // Must come before minmax below, which needs at least one corner.
    if (corners.size() < 3)
        return surface;

    slab_surface::MakeAnticlockwise(corners);
    const std::vector<Vec2> face = slab_surface::Inset(corners, part.Round);
    const std::vector<ContourPoint> contour = TraceContour(corners, true);
    const std::vector<size_t> triangles = slab_surface::Triangulate(corners);
    const auto [lowest, highest] = std::ranges::minmax(corners, {}, &Vec2::y);
    const float bottom = lowest.y;
    const float height = highest.y - bottom;
    const float half = part.Size.z * 0.5f;
    const auto add = [&](Vec2 at, float z, const Vec3& normal) {
        surface.Points.push_back({{at.x, at.y, z}, normal.Normalized(), (at.y - bottom) / height, {}});
    };

    // Rows from the back face over the bevels to the front face.
    const auto addRow = [&](float side, bool onFace, bool facesOut) {
        for (const ContourPoint& point : contour)
        {
            // Perpendicular to the slope, which runs `Round` outwards over a depth of `half`: 0.1
            // over 0.2 tilts the normal by 0.5.
            const Vec3 bevel{point.Normal.x, point.Normal.y, side * part.Round / half};
            add(onFace ? face[point.Corner] : point.Position, onFace ? side * half : 0.0f,
                facesOut ? Vec3{0.0f, 0.0f, side} : bevel);
        }
    };
    // Rows come in pairs that share a place but not a normal, which makes the face's rim and the
    // middle edge hard.
    addRow(-1.0f, true, true);
    addRow(-1.0f, true, false);
    addRow(-1.0f, false, false);
    addRow(1.0f, false, false);
    addRow(1.0f, true, false);
    addRow(1.0f, true, true);
    // Has to precede the faces' points, as the grid takes the last points added.
    surface.AddGrid(6, contour.size());

    // Both faces use the same corner order, since GeometryBuilder winds triangles by their
    // normals.
    for (float side : {-1.0f, 1.0f})
    {
        const size_t first = surface.Points.size();
        for (Vec2 corner : face)
            add(corner, side * half, {0.0f, 0.0f, side});
        for (size_t i = 0; i < triangles.size(); i += 3)
            surface.AddTriangle(first + triangles[i], first + triangles[i + 1], first + triangles[i + 2]);
    }
    return surface;
}
} // namespace engine
