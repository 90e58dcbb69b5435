/*
 * Builds rotations that point chosen axes along given directions, and converts between quaternions
 * and matrices. Both two-axis look-ats share one frame builder and return their source unchanged
 * when it yields no frame. The quaternion axis getters normalize first through ToMatrix, while the
 * matrix getters return raw columns, scale included.
 */
#include "core/math/MathExt.h"

namespace SorvaneLibrary::MathExt
{
namespace orientation_detail
{
std::optional<Mat4> FrameOf(const AxisPairLookAt& axes, Vec3 direction, Vec3 up, Vec3 position)
{
    // X x Y = Z, so the third axis is direction x up when the up axis follows the direction's in that cycle.
    const bool isCyclic = (axes.DirAxis + 1) % 3 == axes.UpAxis;
    // The direction is kept and up only steers, since the second axis is rebuilt perpendicular to
    // it. With DirAxis 2 and UpAxis 1 the pair isn't cyclic: Z x Y is -X, so across is negated and
    // fills column 3 - 2 - 1 = 0.
    const Vec3 across = Cross(direction, up);
    const Vec3 first = direction.Normalized();
    const Vec3 second = Cross(across, direction).Normalized();
    const Vec3 third = (isCyclic ? across : -across).Normalized();
    // An up vector parallel to the direction has a zero cross product and so defines no frame.
    if (first.Length() <= Epsilon || second.Length() <= Epsilon || third.Length() <= Epsilon)
        return std::nullopt;

    Mat4 frame;
    frame.Columns[axes.DirAxis] = {first, 0};
    frame.Columns[axes.UpAxis] = {second, 0};
    frame.Columns[3 - axes.DirAxis - axes.UpAxis] = {third, 0};
    frame.Columns[3] = {position, 1};
    return frame;
}
} // namespace orientation_detail

Quat AxisPairLookAt::operator()(Quat src, Vec3 Dir, Vec3 Up) const
{
    const std::optional<Mat4> frame = orientation_detail::FrameOf(*this, Dir, Up, Vec3::Zero);
    return frame ? ToQuaternion(*frame) : src;
}

Mat4 AxisPairLookAt::operator()(const Mat4& src, Vec3 Dir, Vec3 Up, Vec3 pos) const
{
    return orientation_detail::FrameOf(*this, Dir, Up, pos).value_or(src);
}

Quat SingleAxisLookAt::operator()(Quat src, Vec3 Dir) const
{
    return Quat::FromTo(ToMatrix(src).Columns[Axis].XYZ(), Dir) * src;
}

Mat4 SingleAxisLookAt::operator()(const Mat4& src, Vec3 Dir, Vec3 pos) const
{
    // Compose rebuilds the matrix from its parts, so the scale is measured from the source's
    // columns first.
    const Vec3 scale{GetAxisX(src).Length(), GetAxisY(src).Length(), GetAxisZ(src).Length()};
    return Mat4::Compose(pos, Normalized(Quat::FromTo(src.Columns[Axis].XYZ(), Dir) * ToQuaternion(src)), scale);
}

Quat Normalized(Quat rotation)
{
    return rotation.Normalized();
}

Mat4 ToMatrix(Quat rotation)
{
    return Mat4::Compose(Vec3::Zero, Normalized(rotation), Vec3::One);
}

Quat ToQuaternion(const Mat4& matrix)
{
    return Quat::LookRotation(GetAxisZ(matrix), GetAxisY(matrix));
}

Vec3 GetAxisX(Quat rotation)
{
    return GetAxisX(ToMatrix(rotation));
}

Vec3 GetAxisX(const Mat4& matrix)
{
    return matrix.Columns[0].XYZ();
}

Vec3 GetAxisY(Quat rotation)
{
    return GetAxisY(ToMatrix(rotation));
}

Vec3 GetAxisY(const Mat4& matrix)
{
    return matrix.Columns[1].XYZ();
}

Vec3 GetAxisZ(Quat rotation)
{
    return GetAxisZ(ToMatrix(rotation));
}

Vec3 GetAxisZ(const Mat4& matrix)
{
    return matrix.Columns[2].XYZ();
}

Vec3 GetPosition(const Mat4& matrix)
{
    return matrix.Translation();
}

float GetEulerY(Quat rotation)
{
    const Quat unit = Normalized(rotation);
    // Half the turn about Y is atan2(y, w), in radians: y = w = 0.7071 gives pi/2.
    return 2 * std::atan2(unit.y, unit.w);
}

Quat LerpConstant(Quat q0, Quat q1, float LerpSpeed)
{
    return RotateTowards(q0, q1, LerpSpeed);
}
} // namespace SorvaneLibrary::MathExt
