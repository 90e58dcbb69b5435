/*
 * Finds closest points, gaps and contact normals between points, lines, segments, spheres and
 * capsules, and tests boxes for overlap one axis at a time. Capsule tests first treat the axes as
 * endless lines; the t of the closest point then tells whether it lies on the axis or past an end,
 * and an end is tested as a sphere. Flat points, circles and capsule ends are lifted to z = 0 for
 * the 3D code, while flat rays are solved on their own. A miss overwrites the results too, so
 * callers must go by the returned bool.
 */
#include "core/math/MathExt.h"

namespace SorvaneLibrary::MathExt
{
namespace intersection_detail
{
AgSphere Lift(const AgCircle2D& circle)
{
    return {Vec3(circle.pos), circle.radius};
}

AgCapsule Lift(const AgCapsule2D& capsule)
{
    return {Vec3(capsule.p0), Vec3(capsule.p1), capsule.radius};
}

bool IsWithin(float t, float length)
{
    return t >= 0 && t <= length;
}

/// Tests the ends past which the axes come closest. The order matters: the last hit gives the results.
bool FindAtEnds(const AgCapsule& c0, const AgCapsule& c1, float t0, float t1, IntersectInfo& result0,
                IntersectInfo& result1)
{
    bool isHit = false;
    const auto test = [&isHit](const AgSphere& end, const AgCapsule& other, IntersectInfo& onEnd,
                               IntersectInfo& onOther) {
        // The test writes to locals first, so that a miss cannot wipe out an earlier hit.
        IntersectInfo first, second;
        if (!FindIntersection(end, other, first, second))
            return;
        onEnd = first;
        onOther = second;
        isHit = true;
    };
    if (t0 < 0)
        test({c0.p0, c0.radius}, c1, result0, result1);
    if (t0 > distance(c0.p0, c0.p1))
        test({c0.p1, c0.radius}, c1, result0, result1);
    // Here the end belongs to c1, so the results change places to keep result0 on c0's side.
    if (t1 < 0)
        test({c1.p0, c1.radius}, c0, result1, result0);
    if (t1 > distance(c1.p0, c1.p1))
        test({c1.p1, c1.radius}, c0, result1, result0);
    return isHit;
}

bool FindForParallelLines(const AgRay& ray0, const AgRay& ray1, IntersectInfo& result0, IntersectInfo& result1)
{
    // Parallel lines have no single closest pair. This t lies beyond any real length, so IsWithin
    // turns it down in the capsule and segment tests.
    result0.t = result1.t = std::numeric_limits<float>::max();
    result0.pos = ray0.pos;
    result1.pos = ray1.pos;
    const float gap = distance(ray0, ray1);
    // Coinciding lines keep the zero distance and normals that the calling ray test has set.
    if (gap <= Epsilon)
        return true;
    result0.distance = result1.distance = gap;
    result0.normal = ProjectOnPlane(ray0.pos - ray1.pos, ray0.normal).Normalized();
    result1.normal = -result0.normal;
    return false;
}
} // namespace intersection_detail

bool FindIntersection(const AgSphere& sphere0, const AgSphere& sphere1, IntersectInfo& result0, IntersectInfo& result1)
{
    result0 = result1 = {};
    const Vec3 between = sphere1.pos - sphere0.pos;
    result0.distance = result1.distance = between.Length() - (sphere0.radius + sphere1.radius);
    // Exactly 0 goes on as a hit, so touching spheres count. Radii of 1 and 2 with centres 2.5
    // apart give -0.5.
    if (result0.distance > 0)
        return false;
    result1.normal = between.Normalized();
    result0.normal = -result1.normal;
    result0.pos = sphere0.pos + result1.normal * sphere0.radius;
    result1.pos = sphere1.pos - result1.normal * sphere1.radius;
    return true;
}

bool FindIntersection(const AgCircle2D& circle0, const AgCircle2D& circle1, IntersectInfo& result0,
                      IntersectInfo& result1)
{
    return FindIntersection(intersection_detail::Lift(circle0), intersection_detail::Lift(circle1), result0, result1);
}

bool FindIntersection(Vec3 point, const AgRay& line, IntersectInfo& result0, IntersectInfo& result1)
{
    result0 = result1 = {};
    const Vec3 direction = line.normal.Normalized();
    // The line has no ends, so t may be negative or exceed a capsule's length; the sphere and
    // capsule test relies on this to tell where the closest point lies.
    result1.t = Dot(direction, point - line.pos);
    result1.pos = line.pos + direction * result1.t;
    result1.normal = (result1.pos - point).Normalized();
    result0.pos = point;
    result0.normal = -result1.normal;
    result0.distance = result1.distance = distance(result1.pos, point);
    return true;
}

bool FindIntersection(Vec2 point, const AgRay2D& line, IntersectInfo& result0, IntersectInfo& result1)
{
    return FindIntersection(Vec3(point), AgRay(Vec3(line.pos), Vec3(line.normal)), result0, result1);
}

bool FindIntersection(const AgSphere& sphere, const AgCapsule& capsule, IntersectInfo& result0, IntersectInfo& result1)
{
    const float length = distance(capsule.p0, capsule.p1);
    FindIntersection(sphere.pos, AgRay(capsule.p0, capsule.p1 - capsule.p0), result0, result1);
    // An axis without length gives no direction, so the capsule is then a sphere at p0. The sphere
    // test resets the results, which leaves t at 0 for contacts at either end.
    if (length <= Epsilon || result1.t < 0)
        return FindIntersection(sphere, AgSphere(capsule.p0, capsule.radius), result0, result1);
    if (result1.t > length)
        return FindIntersection(sphere, AgSphere(capsule.p1, capsule.radius), result0, result1);

    // Each normal points away from the other shape, so a step of one radius against it leads from
    // the centre or axis to the surface that faces the other shape.
    result0.pos -= result0.normal * sphere.radius;
    result1.pos -= result1.normal * capsule.radius;
    result0.distance = result1.distance = result0.distance - (sphere.radius + capsule.radius);
    return result0.distance <= 0;
}

bool FindIntersection(const AgCircle2D& circle, const AgCapsule2D& capsule, IntersectInfo& result0,
                      IntersectInfo& result1)
{
    return FindIntersection(intersection_detail::Lift(circle), intersection_detail::Lift(capsule), result0, result1);
}

bool FindIntersection(const AgCapsule& c0, const AgCapsule& c1, IntersectInfo& result0, IntersectInfo& result1)
{
    using namespace intersection_detail;
    result0 = result1 = {};
    IntersectInfo on0, on1;
    FindIntersection(AgRay(c0.p0, c0.p1 - c0.p0), AgRay(c1.p0, c1.p1 - c1.p0), on0, on1);
    const float radii = c0.radius + c1.radius;
    // If only the gap is too wide, both t lie within their axes, FindAtEnds has no end to test and
    // the answer is false.
    if (!IsWithin(on0.t, distance(c0.p0, c0.p1)) || !IsWithin(on1.t, distance(c1.p0, c1.p1)) || on0.distance > radii)
        return FindAtEnds(c0, c1, on0.t, on1.t, result0, result1);

    result0 = {
        .pos = on0.pos - on0.normal * c0.radius, .normal = on0.normal, .distance = on0.distance - radii, .t = on0.t};
    result1 = {
        .pos = on1.pos - on1.normal * c1.radius, .normal = on1.normal, .distance = on1.distance - radii, .t = on1.t};
    return true;
}

bool FindIntersection(const AgCapsule2D& c0, const AgCapsule2D& c1, IntersectInfo& result0, IntersectInfo& result1)
{
    using namespace intersection_detail;
    // Crossing axes are a hit at once. The flat ray test fills in only pos and t, so distance and
    // normals stay zero.
    if (FindIntersection(AgLineSegment2D(c0.p0, c0.p1), AgLineSegment2D(c1.p0, c1.p1), result0, result1))
        return true;
    // Saved before the reset, because FindAtEnds picks the ends by them.
    const float t0 = result0.t;
    const float t1 = result1.t;
    result0 = result1 = {};
    return FindAtEnds(Lift(c0), Lift(c1), t0, t1, result0, result1);
}

bool FindIntersection(const AgRay& ray0, const AgRay& ray1, IntersectInfo& result0, IntersectInfo& result1)
{
    constexpr float NearlyParallel = 0.001f;
    result0 = result1 = {};
    const Vec3 u0 = ray0.normal.Normalized();
    const Vec3 u1 = ray1.normal.Normalized();
    const float along0 = Dot(u0, ray1.pos - ray0.pos);
    const float along1 = Dot(u1, ray1.pos - ray0.pos);
    const float cosine = Dot(u0, u1);
    const float sineSquared = 1 - cosine * cosine;
    // The divisions below grow unstable as the squared sine nears 0; this limit is an angle of
    // about 1.8 degrees.
    if (sineSquared < NearlyParallel)
        return intersection_detail::FindForParallelLines(ray0, ray1, result0, result1);

    // The shortest link between two lines is at right angles to both, which gives these two
    // equations. For a line along x through the origin and one along y through (3, -2, 1), t is 3
    // and 2, and the points (3, 0, 0) and (3, 0, 1) are 1 apart.
    result0.t = (along0 - along1 * cosine) / sineSquared;
    result1.t = (along0 * cosine - along1) / sineSquared;
    result0.pos = ray0.pos + u0 * result0.t;
    result1.pos = ray1.pos + u1 * result1.t;
    result0.distance = result1.distance = distance(result0.pos, result1.pos);
    result0.normal = (result0.pos - result1.pos).Normalized();
    result1.normal = -result0.normal;
    // True only if the lines really meet. The closest points are filled in either way, and the
    // capsule test uses them without looking at this answer.
    return result0.distance < Epsilon;
}

bool FindIntersection(const AgRay2D& ray0, const AgRay2D& ray1, IntersectInfo& result0, IntersectInfo& result1)
{
    result0 = result1 = {};
    const Vec2 u0 = ray0.normal;
    const Vec2 u1 = ray1.normal;
    const Vec2 between = ray1.pos - ray0.pos;
    const float sine = u0.x * u1.y - u0.y * u1.x;
    // Picks a component of u0 that is large enough to divide by when result0.t is worked out.
    const bool runsAlongX = u0.x * u0.x > Epsilon;
    if (sine * sine <= Epsilon || (!runsAlongX && u0.y * u0.y <= Epsilon))
        return false;

    result1.t = (u0.y * between.x - u0.x * between.y) / sine;
    result0.t = runsAlongX ? (between.x + u1.x * result1.t) / u0.x : (between.y + u1.y * result1.t) / u0.y;
    result0.pos = Vec3(ray0.pos + u0 * result0.t);
    result1.pos = Vec3(ray1.pos + u1 * result1.t);
    return true;
}

bool FindIntersection(const AgLineSegment& s0, const AgLineSegment& s1, IntersectInfo& result0, IntersectInfo& result1)
{
    using intersection_detail::IsWithin;
    // The ray test must come first, as it writes the t values checked after it. Rays made from
    // segments have unit directions, so t is a length and can be compared with the segment's.
    return FindIntersection(AgRay(s0), AgRay(s1), result0, result1) && IsWithin(result0.t, s0.length()) &&
           IsWithin(result1.t, s1.length());
}

bool FindIntersection(const AgLineSegment2D& s0, const AgLineSegment2D& s1, IntersectInfo& result0,
                      IntersectInfo& result1)
{
    using intersection_detail::IsWithin;
    return FindIntersection(AgRay2D(s0), AgRay2D(s1), result0, result1) && IsWithin(result0.t, s0.length()) &&
           IsWithin(result1.t, s1.length());
}

bool FindIntersection(const AgRay& ray, float ray_width, const AgSphere& sphere, IntersectInfo& result0,
                      IntersectInfo& result1)
{
    // A sphere a little behind the origin still counts.
    constexpr float FurthestBehind = -1;
    FindIntersection(sphere.pos, ray, result0, result1);
    const float radii = sphere.radius + ray_width;
    if (result1.t <= FurthestBehind || result0.distance > radii)
        return false;

    // With radii of 0 only a distance of 0 gets this far, and 0 / 0 would be NaN.
    const float sine = radii == 0 ? 0 : result1.distance / radii;
    // Steps back from the closest point to where the moving sphere's centre is at first touch.
    // With radii of 5 and a distance of 3, the sine is 0.6 and the step is 5 * 0.8 = 4.
    const Vec3 firstTouch = result1.pos - ray.normal * (radii * std::sqrt(1 - sine * sine));
    // The contact lies ray_width from that centre toward the sphere. Distance, normals and t still
    // describe the closest pass, not the first touch.
    result0.pos = result1.pos = firstTouch + (sphere.pos - firstTouch).Normalized() * ray_width;
    return true;
}

bool IsIntersect(const AgAABB& aabb0, const AgAABB& aabb1)
{
    return IsIntersect(AgRect{aabb0.Min.XY(), aabb0.Max.XY()}, AgRect{aabb1.Min.XY(), aabb1.Max.XY()}) &&
           IsIntersect(AgRange{aabb0.Min.z, aabb0.Max.z}, AgRange{aabb1.Min.z, aabb1.Max.z});
}

bool IsIntersect(const AgRect& rect0, const AgRect& rect1)
{
    return IsIntersect(AgRange{rect0.Min.x, rect0.Max.x}, AgRange{rect1.Min.x, rect1.Max.x}) &&
           IsIntersect(AgRange{rect0.Min.y, rect0.Max.y}, AgRange{rect1.Min.y, rect1.Max.y});
}

bool IsIntersect(const AgRange& range0, const AgRange& range1)
{
    // Each range must begin before the other ends: 0 to 2 and 1 to 3 overlap, as 0 < 3 and 1 < 2.
    return range0.Min < range1.Max && range1.Min < range0.Max;
}

float distance(Vec3 p0, Vec3 p1)
{
    return Distance(p0, p1);
}

float distance(Vec3 p0, const AgRay& ray)
{
    // The dot product is the length along the ray only because its normal is of unit length.
    return Distance(ray.pos + ray.normal * Dot(p0 - ray.pos, ray.normal), p0);
}

float distance(const AgRay& ray0, const AgRay& ray1)
{
    const Vec3 between = ray1.pos - ray0.pos;
    const Vec3 across = Cross(ray0.normal, ray1.normal);
    // Lines that are not parallel are separated along their common perpendicular, so the gap is
    // the part of `between` that runs that way.
    if (across.Length() >= Epsilon)
        return std::abs(Dot(between, across.Normalized()));
    // Must come before the last step: on a shared line `between` runs along the ray and gives
    // LookAtZY no second direction.
    if (distance(ray0.pos, ray1) < Epsilon)
        return 0;
    // With Z along the ray, the Y axis is the part of `between` that stands across it. For a ray
    // along z and a `between` of (3, 0, 4), Y is (1, 0, 0) and the gap is 3.
    return std::abs(Dot(between, GetAxisY(LookAtZY(Mat4::Identity, ray0.normal, between, ray0.pos))));
}
} // namespace SorvaneLibrary::MathExt
