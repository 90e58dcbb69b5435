/*
 * Gives vectors of two, three and four floats with the arithmetic that rotations, matrices and
 * boxes build on. Operators return new values and work component by component. Equality of Vec2
 * and Vec3 allows a small distance, so a comparison with Zero also catches vectors too short to
 * divide by, and Normalized answers those with Zero. Vec4 compares exactly.
 */
#pragma once

#include "engine/math/Scalar.h"

namespace engine
{
/// A vector no longer than this normalises to zero, and two that are this close are equal.
inline constexpr float VectorEpsilon = 1e-5f;

struct Vec2
{
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    // Only declared here: a constexpr constant of the struct's own type needs the struct to be
    // complete, so the values follow below it.
    static const Vec2 Zero, One, Up, Down, Left, Right;

    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    Vec2 Normalized() const;

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Does not check for zero; callers test the length first, as Normalized does.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 v) { return *this = *this + v; }
    // Compares squared distance, which needs no root and so stays constexpr. Closeness does not
    // chain: 0 equals 0.000006 and that equals 0.000012 along one axis, yet the ends differ. That
    // makes it unfit for hashing or for sorting out duplicates.
    constexpr bool operator==(const Vec2& v) const
    {
        return (*this - v).LengthSquared() < VectorEpsilon * VectorEpsilon;
    }
};

inline constexpr Vec2 Vec2::Zero{0, 0}, Vec2::One{1, 1};
inline constexpr Vec2 Vec2::Up{0, 1}, Vec2::Down{0, -1}, Vec2::Left{-1, 0}, Vec2::Right{1, 0};

/// Space is left-handed: X right, Y up, Z forward.
struct Vec3
{
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Explicit, so a flat vector does not turn into a spatial one unnoticed. Its y stays the
    // height and does not become z.
    constexpr explicit Vec3(Vec2 v, float z = 0) : x(v.x), y(v.y), z(z) {}

    static const Vec3 Zero, One, Up, Down, Left, Right, Forward, Back;

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    Vec3 Normalized() const;

    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 WithY(float height) const { return {x, height, z}; }
    /// Its shadow on the ground.
    constexpr Vec3 Flat() const { return WithY(0); }

    // There is no range check: an index other than 0 or 1 reaches z. The reference allows writing
    // to the chosen component.
    constexpr float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(Vec3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(Vec3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 v) { return *this = *this + v; }
    constexpr Vec3& operator-=(Vec3 v) { return *this = *this - v; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    // Lets the number stand on the left as well, as in `2 * v`.
    friend constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
    constexpr bool operator==(const Vec3& v) const
    {
        return (*this - v).LengthSquared() < VectorEpsilon * VectorEpsilon;
    }
};

inline constexpr Vec3 Vec3::Zero{0, 0, 0}, Vec3::One{1, 1, 1};
inline constexpr Vec3 Vec3::Up{0, 1, 0}, Vec3::Down{0, -1, 0}, Vec3::Left{-1, 0, 0}, Vec3::Right{1, 0, 0};
inline constexpr Vec3 Vec3::Forward{0, 0, 1}, Vec3::Back{0, 0, -1};

// As Mat4 uses it, w is 1 for a point and 0 for a direction, so the matrix's last column moves
// points and leaves directions alone.
struct Vec4
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vec4(Vec3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    constexpr Vec3 XYZ() const { return {x, y, z}; }

    constexpr Vec4 operator+(Vec4 v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vec4 operator-(Vec4 v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // No tolerance here, unlike the shorter vectors: a difference from rounding makes two unequal.
    constexpr bool operator==(const Vec4&) const = default;
};

// clang-format off
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// The product of both lengths and the cosine between them: 0 at a right angle, negative when they
// point apart.
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters, since swapping the two flips the result. Right with Up gives Forward, and Up
// with Forward gives Right, which LookRotation relies on.
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

/// The product, component by component.
constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

constexpr Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }
// A `t` outside 0 to 1 runs past the ends: 1.5 from Zero to One gives 1.5 in each component.
constexpr Vec3 LerpUnclamped(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }
constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
constexpr Vec3 Lerp(Vec3 from, Vec3 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

// Needs a normal of unit length, or the bounce is scaled wrongly. (1, -1, 0) against Up has a dot
// product of -1, so 2 * Up is added, giving (1, 1, 0).
constexpr Vec3 Reflect(Vec3 direction, Vec3 normal) { return direction + normal * (-2 * Dot(normal, direction)); }
// clang-format on

Vec3 Min(Vec3 a, Vec3 b);
// Picks per component, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (3, 5, 0).
Vec3 Max(Vec3 a, Vec3 b);

/// In degrees from 0 to 180; 0 when either vector is zero.
float Angle(Vec2 from, Vec2 to);
// Carries no sign, so swapping the two gives the same angle; TurnAxis supplies the direction of
// the turn.
float Angle(Vec3 from, Vec3 to);

// The part of `vector` along `onto`, which may have any length; a zero `onto` gives zero.
Vec3 Project(Vec3 vector, Vec3 onto);
// What Project leaves over; a zero `normal` returns `vector` unchanged.
Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal);
// Shortens without turning; a vector within the limit comes back as it was.
Vec3 ClampLength(Vec3 vector, float maxLength);
// Lands on `to` exactly instead of passing it: with 10 to go and steps of 3, the fourth step
// arrives.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
} // namespace engine
