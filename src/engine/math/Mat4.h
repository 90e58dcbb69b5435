#pragma once

#include "engine/math/Quat.h"

#include <array>

namespace engine
{
/// A 4 x 4 matrix for column vectors, stored column by column as the graphics driver takes it.
struct Mat4
{
    std::array<Vec4, 4> Columns{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static const Mat4 Identity;

    /// Scales, then rotates, then moves.
    static Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);
    /// Projections look along +Z and map depth to -1 .. 1.
    static Mat4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    /// The identity for a matrix that has no inverse.
    Mat4 Inverse() const;
    Vec3 Translation() const { return Columns[3].XYZ(); }
    const float* Data() const { return &Columns[0].x; }

    Vec3 TransformPoint(Vec3 point) const { return (*this * Vec4(point, 1)).XYZ(); }
    Vec3 TransformVector(Vec3 vector) const { return (*this * Vec4(vector, 0)).XYZ(); }

    Vec4 operator*(Vec4 v) const;
    Mat4 operator*(const Mat4& first) const;
};

inline constexpr Mat4 Mat4::Identity{};
} // namespace engine
