/*
 * Computes side normals for a line of corners, and reads flat number lists into such corners.
 */
#include "engine/render/geometry/Contour.h"

namespace engine
{
std::vector<ContourPoint> TraceContour(const std::vector<Vec2>& corners, bool closed)
{
    // The cosine of the widest bend that still counts as a curve.
    constexpr float SmoothBend = 0.6f;
    const size_t count = corners.size();
    const auto edgeNormal = [&](size_t from) {
        const Vec2 edge = corners[(from + 1) % count] - corners[from];
        return Vec2{edge.y, -edge.x}.Normalized();
    };

    std::vector<ContourPoint> contour;
    for (size_t i = 0; i < count && count > 1; ++i)
    {
        // The ends of an open line have one edge, so both normals agree and give a single point.
        const Vec2 before = edgeNormal(i > 0 ? i - 1 : closed ? count - 1 : 0);
        const Vec2 after = i + 1 < count || closed ? edgeNormal(i) : before;
        // A bend of 45 degrees (cosine 0.71) gets one averaged normal; one of 60 degrees (0.5) is
        // split.
        if (Dot(before, after) >= SmoothBend)
        {
            contour.push_back({corners[i], (before + after).Normalized(), i});
            continue;
        }
        contour.push_back({corners[i], before, i});
        contour.push_back({corners[i], after, i});
    }
    // The copy closes the ring; at a sharp first corner it carries the last edge's normal.
    if (closed && !contour.empty())
        contour.push_back(contour.front());
    return contour;
}

std::vector<Vec2> ToCorners(const std::vector<float>& numbers, Vec2 scale)
{
    std::vector<Vec2> corners;
    // A leftover odd number is dropped.
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        corners.push_back({numbers[i] * scale.x, numbers[i + 1] * scale.y});
    return corners;
}
} // namespace engine
