/*
 * Turns an outline of radius and height round the Y axis into a mesh. ProfileOf traces the outline
 * with its normals, Spokes gives the directions round the axis, and TurnedSurface combines the two
 * into one ring of points for each profile point. The level of detail comes from pixelsPerUnit by
 * way of SegmentsFor. AddGrid is told only the two counts, so the points have to be added ring by
 * ring, spoke by spoke.
 */
#include "engine/render/Mesh.h"
#include "engine/render/geometry/Contour.h"
#include "engine/render/geometry/Surface.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace turned_surface
{
/// (radius, y) from the bottom up, in the part's units along X and Y.
using Profile = std::vector<ContourPoint>;

// Zero degrees is the second axis and 90 the first, so Direction(90) is (1, 0). For spokes the
// second axis becomes Z.
Vec2 Direction(float degrees)
{
    return {std::sin(degrees * DegToRad), std::cos(degrees * DegToRad)};
}

/// Adds an arc of an ellipse; angles count from the top towards the outside.
void AddArc(Profile& profile, Vec2 center, Vec2 radii, float from, float to, int segmentsPerTurn)
{
    // 90 degrees at 32 segments per turn give 8 steps and, as both ends are added, 9 points.
    const int steps = std::max(1, RoundToInt(std::abs(to - from) / 360.0f * static_cast<float>(segmentsPerTurn)));
    for (int i = 0; i <= steps; ++i)
    {
        const Vec2 way = Direction(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        // The normal of an ellipse divides by the radii where the position multiplies by them, so
        // neither radius may be zero.
        const Vec2 normal = Vec2{way.x / radii.x, way.y / radii.y}.Normalized();
        profile.push_back({center + Vec2{way.x * radii.x, way.y * radii.y}, normal});
    }
}

Profile CylinderProfile(const MeshPart& part, float pixelsPerUnit)
{
    const float bottom = part.Size.x * 0.5f;
    const float top = bottom * part.Taper;
    const float half = part.Size.y * 0.5f;
    if (part.Round <= 0.0f)
    {
        std::vector<Vec2> corners{{0.0f, -half}, {bottom, -half}, {top, half}};
        // With a top radius of zero the last corner is already on the axis.
        if (top > 0.0f)
            corners.push_back({0.0f, half});
        return TraceContour(corners, false);
    }

    // The angle of the side's normal, counted from the top: 90 for a straight cylinder, 45 for a
    // cone as high as its base radius, above 90 where the top is wider.
    const float sideAngle = std::atan2(part.Size.y, bottom - top) * RadToDeg;
    const int segments = SegmentsFor(part.Round, pixelsPerUnit);
    constexpr float SmallestRound = 0.001f;
    // A round cannot outgrow its end's radius or half the height. The lower limit keeps AddArc
    // from dividing by zero, as at the tip of a cone.
    const float lower = std::max(SmallestRound, std::min({part.Round, bottom, half}));
    const float upper = std::max(SmallestRound, std::min({part.Round, top, half}));
    Profile profile{{{0.0f, -half}, {0.0f, -1.0f}}};
    // This arc ends and the next begins with the side's normal, so the straight side between them
    // is shaded evenly.
    AddArc(profile, {bottom - lower, lower - half}, {lower, lower}, 180.0f, sideAngle, segments);
    AddArc(profile, {std::max(0.0f, top - upper), half - upper}, {upper, upper}, sideAngle, 0.0f, segments);
    profile.push_back({{0.0f, half}, {0.0f, 1.0f}});
    return profile;
}

Profile ProfileOf(const MeshPart& part, float pixelsPerUnit)
{
    const Vec2 half{part.Size.x * 0.5f, part.Size.y * 0.5f};
    Profile profile;
    switch (part.Shape)
    {
    case Shape::Ball: {
        const Vec2 latitudes = part.Arc.value_or(Vec2{0.0f, 180.0f});
        // Latitudes count from the top, so the arc runs from the second to the first to go
        // upwards.
        AddArc(profile, {}, half, latitudes.y, latitudes.x, SegmentsFor(std::max(half.x, half.y), pixelsPerUnit));
        // A cut ball is closed with flat lids.
        if (latitudes.y < 180.0f)
        {
            const Vec2 rim = profile.front().Position;
            // The rim is repeated with the lid's normal, which keeps the edge sharp.
            profile.insert(profile.begin(), {{{0.0f, rim.y}, {0.0f, -1.0f}}, {rim, {0.0f, -1.0f}}});
        }
        if (latitudes.x > 0.0f)
        {
            const Vec2 rim = profile.back().Position;
            profile.insert(profile.end(), {{rim, {0.0f, 1.0f}}, {{0.0f, rim.y}, {0.0f, 1.0f}}});
        }
        return profile;
    }
    case Shape::Torus:
        // From the bottom past the outside, the top and the inside back to the bottom. Size.x 4
        // and Size.y 1 put the tube's centre at 1.5, so the ring reaches from 1 to 2.
        AddArc(profile, {half.x - half.y, 0.0f}, {half.y, half.y}, 180.0f, -180.0f, SegmentsFor(half.y, pixelsPerUnit));
        return profile;
    case Shape::Disc:
        // A Taper below 1 leaves a hole: 0.4 with Size.x 10 gives a ring from 2 to 5.
        return {{{part.Taper < 1.0f ? half.x * part.Taper : 0.0f, 0.0f}, {0.0f, 1.0f}}, {{half.x, 0.0f}, {0.0f, 1.0f}}};
    case Shape::Cylinder: return CylinderProfile(part, pixelsPerUnit);
    default: return TraceContour(ToCorners(part.Points, {part.Size.x, part.Size.y}), false);
    }
}

/// The directions round the axis, each with the direction of its normal.
std::vector<ContourPoint> Spokes(const MeshPart& part, float radius, float pixelsPerUnit)
{
    // A ball's Arc holds its latitudes, so a ball goes the whole way round.
    const Vec2 sector = part.Shape == Shape::Ball ? Vec2{0.0f, 360.0f} : part.Arc.value_or(Vec2{0.0f, 360.0f});
    const float span = sector.y - sector.x;
    // Flat shapes are often enlarged far beyond their modelled size, and cost little.
    const int round =
        part.Shape == Shape::Disc ? 3 * SegmentsFor(radius, pixelsPerUnit) : SegmentsFor(radius, pixelsPerUnit);
    const int steps = part.Sides > 0 ? part.Sides : std::max(2, RoundToInt(static_cast<float>(round) * span / 360.0f));
    const float step = span / static_cast<float>(steps);
    const bool isFaceted = part.Sides > 0 && part.Shape != Shape::Disc;

    std::vector<ContourPoint> spokes;
    for (int i = 0; i <= steps; ++i)
    {
        const float angle = sector.x + step * static_cast<float>(i);
        // Each later spoke of a faceted shape comes twice, with the normals of the facets before
        // and after it: with 4 sides, the one at 90 degrees faces 45 and then 135.
        if (isFaceted && i > 0)
            spokes.push_back({Direction(angle), Direction(angle - step * 0.5f)});
        spokes.push_back({Direction(angle), Direction(isFaceted ? angle + step * 0.5f : angle)});
    }
    return spokes;
}
} // namespace turned_surface

Surface TurnedSurface(const MeshPart& part, float pixelsPerUnit)
{
    Surface surface;
    surface.IsFlat = part.Shape == Shape::Disc;
    const turned_surface::Profile profile = turned_surface::ProfileOf(part, pixelsPerUnit);
    // An empty profile has no extremes to find, and both sizes serve as divisors below.
    if (profile.empty() || part.Size.x == 0.0f || part.Size.z == 0.0f)
        return surface;

    const float depth = part.Size.z / part.Size.x;
    const auto [lowest, highest] = std::ranges::minmax(profile, {}, [](const auto& point) { return point.Position.y; });
    const float height = highest.Position.y - lowest.Position.y;
    const float radius = std::ranges::max(profile, {}, [](const auto& point) { return point.Position.x; }).Position.x;
    const std::vector<ContourPoint> spokes =
        turned_surface::Spokes(part, radius * std::max(1.0f, depth), pixelsPerUnit);

    for (const ContourPoint& ring : profile)
    {
        const bool isRim = &ring == &profile.back();
        // A profile without height, such as a disc's, runs from 0 on its inner ring to 1 on its
        // last.
        const float along = height > 0.0f ? (ring.Position.y - lowest.Position.y) / height : isRim ? 1.0f : 0.0f;
        for (const ContourPoint& spoke : spokes)
        {
            const Vec2 flat = spoke.Position * ring.Position.x;
            // Depth stretches Z, so the normal's Z is divided by it to stay upright on the
            // surface.
            const Vec3 normal{spoke.Normal.x * ring.Normal.x, ring.Normal.y, spoke.Normal.y * ring.Normal.x / depth};
            const Vec3 position{flat.x, ring.Position.y, flat.y * depth};
            // A disc is laid over its picture as seen from above, +Z at the top.
            const Vec2 uv =
                surface.IsFlat ? Vec2{0.5f + position.x / part.Size.x, 0.5f + position.z / part.Size.z} : Vec2{};
            surface.Points.push_back({position, normal.Normalized(), along, uv});
        }
    }
    surface.AddGrid(profile.size(), spokes.size());
    return surface;
}
} // namespace engine
