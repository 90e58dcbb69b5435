/*
 * Builds rotations from angles, axes and directions, reads them back as angles, and blends them.
 * Most construction ends in AngleAxis: Euler multiplies three of its results, and FromTo gives it
 * the axis from TurnAxis. A quaternion and its negative are the same rotation, so comparing and
 * measuring ignore the sign of the dot product, and Lerp uses it to take the short way. Comparing
 * and measuring expect unit length.
 */
#include "engine/math/Quat.h"

#include "engine/object/Reflect.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

REFLECT(engine::Quat, void, FIELDS(x, y, z, w));

namespace engine
{
namespace quat_detail
{
// The dot product is the cosine of half the angle between two rotations, so those within about
// 0.16 degrees count as equal.
constexpr float SameRotationDot = 0.999999f;

glm::vec3 ToGlm(Vec3 v)
{
    return {v.x, v.y, v.z};
}

glm::quat ToGlm(Quat q)
{
    // This constructor takes w first, while Quat keeps it last.
    return {q.w, q.x, q.y, q.z};
}

Quat FromGlm(glm::quat q)
{
    return {q.x, q.y, q.z, q.w};
}

// Rounding must not turn an angle of 0 into one of 360.
float PositiveDegrees(float radians)
{
    constexpr float Noise = 1e-4f;
    const float degrees = radians * RadToDeg;
    // So -90 becomes 270, while -0.00005 becomes 0.
    return degrees < -Noise ? degrees + 360 : std::max(degrees, 0.0f);
}
} // namespace quat_detail

Quat Quat::Euler(float pitch, float yaw, float roll)
{
    return AngleAxis(yaw, Vec3::Up) * AngleAxis(pitch, Vec3::Right) * AngleAxis(roll, Vec3::Forward);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis)
{
    if (axis == Vec3::Zero)
        return Identity;
    // A quaternion holds half the angle: 90 degrees about Up gives 0.707 in both y and w.
    const float half = degrees * DegToRad / 2;
    const Vec3 part = axis.Normalized() * std::sin(half);
    return {part.x, part.y, part.z, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up)
{
    using namespace quat_detail;
    forward = forward.Normalized();
    const Vec3 right = Cross(up.Normalized(), forward).Normalized();
    // There is no right-hand side when `up` is parallel to `forward` or either is zero. The
    // shortest turn from +Z then serves, and for a zero `forward` its angle is 0.
    if (right == Vec3::Zero)
        return FromTo(Vec3::Forward, forward);
    // The up column is worked out anew from the other two, so the axes stay perpendicular even
    // when `up` leans towards `forward`.
    return FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Cross(forward, right)), ToGlm(forward))));
}

Quat Quat::FromTo(Vec3 from, Vec3 to)
{
    return AngleAxis(Angle(from, to), TurnAxis(from, to));
}

Vec3 Quat::EulerAngles() const
{
    using quat_detail::PositiveDegrees;
    const Vec3 forward = *this * Vec3::Forward;
    const Vec3 right = *this * Vec3::Right;
    const float level = forward.Flat().Length();
    const float pitch = PositiveDegrees(std::atan2(-forward.y, level));

    // Looking straight up or down, yaw and roll are the same turn; it is all counted as yaw.
    constexpr float Vertical = 1e-4f;
    if (level < Vertical)
        return {pitch, PositiveDegrees(std::atan2(-right.z, right.x)), 0};
    // Yaw is the heading of the turned forward axis over the ground; roll compares the heights of
    // the turned right and up axes.
    return {pitch, PositiveDegrees(std::atan2(forward.x, forward.z)),
            PositiveDegrees(std::atan2(right.y, (*this * Vec3::Up).y))};
}

Quat Quat::Normalized() const
{
    const float length = std::sqrt(Dot(*this, *this));
    return length > VectorEpsilon ? Quat{x / length, y / length, z / length, w / length} : Identity;
}

bool Quat::operator==(const Quat& other) const
{
    return std::abs(Dot(*this, other)) > quat_detail::SameRotationDot;
}

float Angle(Quat a, Quat b)
{
    // Testing for equality first also keeps a dot product rounded above 1 out of acos, which would
    // give not-a-number.
    return a == b ? 0 : 2 * std::acos(std::abs(Dot(a, b))) * RadToDeg;
}

Quat Lerp(Quat from, Quat to, float t)
{
    t = Clamp01(t);
    const float keep = 1 - t;
    // Turns `to` to its negative when the two lie on opposite sides, or the blend would go the
    // long way round. Sign gives 1 for zero, so `to` never drops out.
    const float take = t * Sign(Dot(from, to));
    return Quat{from.x * keep + to.x * take, from.y * keep + to.y * take, from.z * keep + to.z * take,
                from.w * keep + to.w * take}
        .Normalized();
}

Quat Slerp(Quat from, Quat to, float t)
{
    using namespace quat_detail;
    return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), Clamp01(t))).Normalized();
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees)
{
    const float angle = Angle(from, to);
    // With 90 degrees to go and 30 allowed, `t` is a third. Slerp clamps it, so a large step stops
    // at `to`.
    return angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

Vec3 TurnAxis(Vec3 from, Vec3 to)
{
    from = from.Normalized();
    // The cross product vanishes for equal or opposite directions. The vertical, made
    // perpendicular to `from`, comes next, and it vanishes in turn when `from` is vertical, which
    // leaves X.
    for (Vec3 axis : {Cross(from, to.Normalized()), ProjectOnPlane(Vec3::Up, from)})
        if (axis != Vec3::Zero)
            return axis.Normalized();
    return Vec3::Right;
}
} // namespace engine
