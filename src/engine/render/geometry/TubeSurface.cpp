/*
 * Sweeps a circle along a smooth curve through the part's knots and closes both ends with half
 * balls. The numbers are read as knots, the knots are refined into a denser curve, and rings of
 * points are laid round it from start to end. The rings have the same number of points, so that
 * one grid can join them.
 */
#include "engine/render/Mesh.h"
#include "engine/render/geometry/Surface.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace tube_surface
{
struct Knot
{
    Vec3 Position;
    float Radius = 0.0f;
};

std::vector<Knot> ReadKnots(const MeshPart& part)
{
    std::vector<Knot> knots;
    const std::vector<float>& numbers = part.Points;
    for (size_t i = 0; i + 3 < numbers.size(); i += 4)
    {
        const Vec3 position{numbers[i] * part.Size.x, numbers[i + 1] * part.Size.y, numbers[i + 2] * part.Size.z};
        // Four numbers make a knot, the radius scaled by the height alone: 0.1 at `Size.y` 3 gives
        // 0.3. An incomplete last group is dropped.
        knots.push_back({position, numbers[i + 3] * part.Size.y});
    }
    return knots;
}

// Gives b at t = 0 and c at t = 1, so the curve passes through the knots; a and d only shape the
// bend.
template <class T>
T CatmullRom(const T& a, const T& b, const T& c, const T& d, float t)
{
    return b + ((c - a) + ((a * 2.0f - b * 5.0f + c * 4.0f - d) + ((b - c) * 3.0f + d - a) * t) * t) * (0.5f * t);
}

std::vector<Knot> Smoothed(const std::vector<Knot>& knots, float pixelsPerUnit)
{
    if (knots.size() == 2)
        return knots;

    std::vector<Knot> curve;
    for (size_t i = 0; i + 1 < knots.size(); ++i)
    {
        // At the ends the missing neighbour is replaced by the end knot itself.
        const Knot& a = knots[i > 0 ? i - 1 : 0];
        const Knot& b = knots[i];
        const Knot& c = knots[i + 1];
        const Knot& d = knots[std::min(i + 2, knots.size() - 1)];
        const int steps = std::max(2, SegmentsFor(Distance(b.Position, c.Position), pixelsPerUnit) / 5);
        for (int step = 0; step < steps; ++step)
        {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            // The curve can overshoot: radii 1, 0, 0, 1 give -0.125 halfway, which is raised to 0.
            curve.push_back({CatmullRom(a.Position, b.Position, c.Position, d.Position, t),
                             std::max(0.0f, CatmullRom(a.Radius, b.Radius, c.Radius, d.Radius, t))});
        }
    }
    // A stretch stops short of its end knot, where the next one starts, so the last knot has to be
    // added.
    curve.push_back(knots.back());
    return curve;
}
} // namespace tube_surface

Surface TubeSurface(const MeshPart& part, float pixelsPerUnit)
{
    using tube_surface::Knot;
    Surface surface;
    const std::vector<Knot> knots = tube_surface::ReadKnots(part);
    if (knots.size() < 2)
        return surface;

    const std::vector<Knot> curve = tube_surface::Smoothed(knots, pixelsPerUnit);
    const int segments = SegmentsFor(std::ranges::max(knots, {}, &Knot::Radius).Radius, pixelsPerUnit);
    const size_t last = curve.size() - 1;
    // Slightly off the x axis, so that a tube heading along x still leaves a remainder to
    // normalize.
    Vec3 side = Vec3{1.0f, 0.03f, 0.07f};
    for (size_t i = 0; i <= last; ++i)
    {
        const Knot& knot = curve[i];
        const Vec3 heading = (curve[std::min(i + 1, last)].Position - curve[i > 0 ? i - 1 : 0].Position).Normalized();
        // Carrying the last ring's side along keeps the tube from twisting.
        side = (side - heading * Dot(side, heading)).Normalized();
        const Vec3 up = Cross(heading, side);

        // The ends are closed with half balls: rings that lean from the side towards the heading.
        const int capRings = knot.Radius > 0.0f ? std::max(2, segments / 4) : 1;
        // With 24 segments the first knot gets rings -6 to 0, from the tip to the full circle, the
        // last one 0 to 6, and those between a single ring.
        for (int ring = i == 0 ? -capRings : 0; ring <= (i == last ? capRings : 0); ++ring)
        {
            const float lean = 90.0f * DegToRad * static_cast<float>(ring) / static_cast<float>(capRings);
            // The extra step repeats the first point, which closes the ring in the grid.
            for (int step = 0; step <= segments; ++step)
            {
                const float angle = 360.0f * DegToRad * static_cast<float>(step) / static_cast<float>(segments);
                const Vec3 out = side * std::cos(angle) + up * std::sin(angle);
                const Vec3 normal = out * std::cos(lean) + heading * std::sin(lean);
                const float along = static_cast<float>(i) / static_cast<float>(last);
                surface.Points.push_back({knot.Position + normal * knot.Radius, normal, along, {}});
            }
        }
    }
    surface.AddGrid(surface.Points.size() / (segments + 1), segments + 1);
    return surface;
}
} // namespace engine
