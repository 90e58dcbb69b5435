#pragma once

#include "core/Core.h"

/// The shapes of the intersection tests. A flat shape's (x, y) is the world's (x, z) when it lies on the ground.
namespace SorvaneLibrary::inline Geometry
{
template <class Vector>
struct Ball
{
    Vector pos;
    float radius = 0;

    Ball() = default;
    Ball(Vector pos, float radius) : pos(pos), radius(radius) {}
};

template <class Vector>
struct Capsule
{
    Vector p0;
    Vector p1;
    float radius = 0;

    Capsule() = default;
    Capsule(Vector pos0, Vector pos1, float r) : p0(pos0), p1(pos1), radius(r) {}
};

template <class Vector>
struct LineSegment
{
    Vector p0;
    Vector p1;

    LineSegment() = default;
    LineSegment(Vector pos0, Vector pos1) : p0(pos0), p1(pos1) {}

    Vector normal() const { return (p1 - p0).Normalized(); }
    float length() const { return (p1 - p0).Length(); }
};

/// An origin and a direction, which is of unit length or zero.
template <class Vector>
struct Ray
{
    Vector pos;
    Vector normal;

    Ray() = default;
    Ray(Vector pos, Vector direction) : pos(pos), normal(direction.Normalized()) {}
    explicit Ray(const LineSegment<Vector>& segment) : pos(segment.p0), normal(segment.normal()) {}
};

template <class Value>
struct Extent
{
    Value Min{};
    Value Max{};
};

using AgSphere = Ball<Vec3>;
using AgCircle2D = Ball<Vec2>;
using AgCapsule = Capsule<Vec3>;
using AgCapsule2D = Capsule<Vec2>;
using AgLineSegment = LineSegment<Vec3>;
using AgLineSegment2D = LineSegment<Vec2>;
using AgRay = Ray<Vec3>;
using AgRay2D = Ray<Vec2>;
using AgAABB = Extent<Vec3>;
using AgRect = Extent<Vec2>;
using AgRange = Extent<float>;

struct AgPlane
{
    Vec3 pos;
    Vec3 normal;
};

struct AgCircle
{
    Vec3 pos;
    Vec3 normal;
    float radius = 0;

    AgCircle() = default;
    /// Not called yet: a test against a flat ring in space would build one by this.
    AgCircle(Vec3 pos, Vec3 normal, float radius);
};

struct AgTriangle
{
    std::array<Vec3, 3> pos;

    /// Zero, with a line in the log, for a triangle without area.
    Vec3 normal() const;
};
} // namespace SorvaneLibrary::inline Geometry
