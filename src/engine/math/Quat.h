#pragma once

#include "engine/math/Vector.h"

namespace engine
{
/// A rotation. Angles are in degrees, and a yaw of +90 turns +Z to +X.
struct Quat
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quat Identity;

    /// Rolls about Z, then pitches about X, then yaws about Y.
    static Quat Euler(float pitch, float yaw, float roll);
    static Quat Euler(Vec3 angles) { return Euler(angles.x, angles.y, angles.z); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// The identity for a zero `forward`.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up);
    static Quat FromTo(Vec3 from, Vec3 to);

    /// Each from 0 to 360.
    Vec3 EulerAngles() const;
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    /// Applies `first`, then this.
    constexpr Quat operator*(Quat first) const
    {
        return {w * first.x + x * first.w + y * first.z - z * first.y,
                w * first.y + y * first.w + z * first.x - x * first.z,
                w * first.z + z * first.w + x * first.y - y * first.x,
                w * first.w - x * first.x - y * first.y - z * first.z};
    }
    constexpr Quat& operator*=(Quat first) { return *this = *this * first; }

    constexpr Vec3 operator*(Vec3 v) const
    {
        const Vec3 axis{x, y, z};
        const Vec3 twice = Cross(axis, v) * 2;
        return v + twice * w + Cross(axis, twice);
    }

    bool operator==(const Quat& other) const;
};

inline constexpr Quat Quat::Identity{};

constexpr float Dot(Quat a, Quat b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Angle(Quat a, Quat b);
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// The axis of the shortest turn between two directions; opposite ones turn about the vertical where they can.
Vec3 TurnAxis(Vec3 from, Vec3 to);
} // namespace engine
