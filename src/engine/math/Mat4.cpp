/*
 * Composes, multiplies and inverts matrices, and leaves projections and the inverse to glm. The
 * bit casts rely on both matrix types being sixteen floats, column by column.
 */
#include "engine/math/Mat4.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

#include <bit>

namespace engine
{
Mat4 Mat4::Compose(Vec3 position, Quat rotation, Vec3 scale)
{
    // Expects a rotation of unit length. Each of the first three columns is where an axis ends up,
    // times its scale: for a yaw of 90, y and w are 0.707, and the third column is +X.
    const auto [x, y, z, w] = rotation;
    return {{{{Vec3{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)} * scale.x, 0},
              {Vec3{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)} * scale.y, 0},
              {Vec3{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)} * scale.z, 0},
              {position, 1}}}};
}

Mat4 Mat4::Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane)
{
    return std::bit_cast<Mat4>(glm::perspectiveLH_NO(verticalDegrees * DegToRad, aspect, nearPlane, farPlane));
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    return std::bit_cast<Mat4>(glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane));
}

Mat4 Mat4::Inverse() const
{
    const auto matrix = std::bit_cast<glm::mat4>(*this);
    // Only a determinant of exactly 0 gives the identity; a nearly flat matrix is still inverted,
    // with very large entries.
    return glm::determinant(matrix) == 0 ? Identity : std::bit_cast<Mat4>(glm::inverse(matrix));
}

Vec4 Mat4::operator*(Vec4 v) const
{
    const auto& [a, b, c, d] = Columns;
    return {a.x * v.x + b.x * v.y + c.x * v.z + d.x * v.w, a.y * v.x + b.y * v.y + c.y * v.z + d.y * v.w,
            a.z * v.x + b.z * v.y + c.z * v.z + d.z * v.w, a.w * v.x + b.w * v.y + c.w * v.z + d.w * v.w};
}

Mat4 Mat4::operator*(const Mat4& first) const
{
    const auto& [a, b, c, d] = first.Columns;
    // Each column of `first` passes through this matrix, so the product applies `first` before
    // this.
    return {{*this * a, *this * b, *this * c, *this * d}};
}
} // namespace engine
