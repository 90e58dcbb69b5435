/*
 * Normalises, measures, projects and limits vectors. Divisions by a length are guarded, so a zero
 * vector gives a defined result instead of not-a-number.
 */
#include "engine/math/Vector.h"

#include "engine/object/Reflect.h"

#include <algorithm>

REFLECT(engine::Vec2, void, FIELDS(x, y));
REFLECT(engine::Vec3, void, FIELDS(x, y, z));
REFLECT(engine::Vec4, void, FIELDS(x, y, z, w));

namespace engine
{
Vec2 Vec2::Normalized() const
{
    const float length = Length();
    return length > VectorEpsilon ? *this / length : Zero;
}

Vec3 Vec3::Normalized() const
{
    const float length = Length();
    return length > VectorEpsilon ? *this / length : Zero;
}

Vec3 Min(Vec3 a, Vec3 b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vec3 Max(Vec3 a, Vec3 b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

float Angle(Vec2 from, Vec2 to)
{
    return Angle(Vec3(from), Vec3(to));
}

float Angle(Vec3 from, Vec3 to)
{
    if (from == Vec3::Zero || to == Vec3::Zero)
        return 0;
    // Both arguments carry the product of the two lengths, which cancels, so neither vector needs
    // unit length. Near 0 and 180 degrees this stays more accurate than acos.
    return std::atan2(Cross(from, to).Length(), Dot(from, to)) * RadToDeg;
}

Vec3 Project(Vec3 vector, Vec3 onto)
{
    // (3, 4, 0) onto (2, 0, 0) is 6 / 4 = 1.5 times `onto`, or (3, 0, 0).
    return onto == Vec3::Zero ? Vec3::Zero : onto * (Dot(vector, onto) / onto.LengthSquared());
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal)
{
    return vector - Project(vector, normal);
}

Vec3 ClampLength(Vec3 vector, float maxLength)
{
    // Comparing squares spares the square root for vectors already short enough.
    return vector.LengthSquared() > maxLength * maxLength ? vector.Normalized() * maxLength : vector;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep)
{
    const float distance = Distance(from, to);
    // The test for 0 matters when `maxStep` is negative, where the first test fails and the
    // division would be 0 / 0.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}
} // namespace engine
