#pragma once

#include "core/math/Geometry.h"

/// The library's maths: orientations, intersections, rounding, easing and throws.
namespace SorvaneLibrary::MathExt
{
using engine::Mat4;

/// The tolerance of every test for a degenerate shape or direction.
inline constexpr float Epsilon = 0.000001f;

// Orientations.

/// Points one local axis along `Dir` and a second as near as it can to `Up`. Parallel or zero vectors change nothing.
struct AxisPairLookAt
{
    int DirAxis;
    int UpAxis;

    Quat operator()(Quat src, Vec3 Dir, Vec3 Up) const;
    /// Not called yet: an object turned as a whole matrix that keeps its place would call this.
    Mat4 operator()(const Mat4& src, Vec3 Dir, Vec3 Up) const { return (*this)(src, Dir, Up, src.Translation()); }
    Mat4 operator()(const Mat4& src, Vec3 Dir, Vec3 Up, Vec3 pos) const;
};

/// Turns by the least that brings one local axis onto `Dir`.
struct SingleAxisLookAt
{
    int Axis;

    Quat operator()(Quat src, Vec3 Dir) const;
    /// Not called yet: an object turned onto one axis as a whole matrix would call these two.
    Mat4 operator()(const Mat4& src, Vec3 Dir) const { return (*this)(src, Dir, src.Translation()); }
    Mat4 operator()(const Mat4& src, Vec3 Dir, Vec3 pos) const;
};

// Called like functions: `LookAtYZ(rotation, Vec3::Up, facing)` stands upright and faces that way.
inline constexpr AxisPairLookAt LookAtXY{0, 1}, LookAtXZ{0, 2}, LookAtYX{1, 0};
inline constexpr AxisPairLookAt LookAtYZ{1, 2}, LookAtZX{2, 0}, LookAtZY{2, 1};
inline constexpr SingleAxisLookAt LookAtX{0}, LookAtY{1}, LookAtZ{2};

Quat Normalized(Quat rotation);
Mat4 ToMatrix(Quat rotation);
Quat ToQuaternion(const Mat4& matrix);
Vec3 GetAxisX(Quat rotation);
Vec3 GetAxisY(Quat rotation);
Vec3 GetAxisZ(Quat rotation);
Vec3 GetAxisX(const Mat4& matrix);
Vec3 GetAxisY(const Mat4& matrix);
Vec3 GetAxisZ(const Mat4& matrix);
/// Not called yet: a position read from a transform's matrix would call this.
Vec3 GetPosition(const Mat4& matrix);
/// The turn about the vertical, in radians.
float GetEulerY(Quat rotation);
/// Turns toward `q1` by at most `LerpSpeed` degrees.
Quat LerpConstant(Quat q0, Quat q1, float LerpSpeed);

// Intersections. Flat shapes report their points and normals with z = 0.

/// One shape's side of a contact.
struct IntersectInfo
{
    Vec3 pos;
    Vec3 normal; ///< the way to push this shape out
    Vec3 aligned_normal;
    float distance = 0; ///< the gap between the shapes; negative is the depth of their overlap
    float t = 0;        ///< how far along this shape's axis or ray `pos` lies
};

/// Not called yet, of the forms below: every 2D one and the 3D segment pair; a hit test on the game plane would
/// call them.
bool FindIntersection(const AgSphere& sphere0, const AgSphere& sphere1, IntersectInfo& result0, IntersectInfo& result1);
bool FindIntersection(const AgCircle2D& circle0, const AgCircle2D& circle1, IntersectInfo& result0,
                      IntersectInfo& result1);
bool FindIntersection(Vec3 point, const AgRay& line, IntersectInfo& result0, IntersectInfo& result1);
bool FindIntersection(Vec2 point, const AgRay2D& line, IntersectInfo& result0, IntersectInfo& result1);
bool FindIntersection(const AgSphere& sphere, const AgCapsule& capsule, IntersectInfo& result0, IntersectInfo& result1);
bool FindIntersection(const AgCircle2D& circle, const AgCapsule2D& capsule, IntersectInfo& result0,
                      IntersectInfo& result1);
bool FindIntersection(const AgCapsule& c0, const AgCapsule& c1, IntersectInfo& result0, IntersectInfo& result1);
bool FindIntersection(const AgCapsule2D& c0, const AgCapsule2D& c1, IntersectInfo& result0, IntersectInfo& result1);
bool FindIntersection(const AgRay& ray0, const AgRay& ray1, IntersectInfo& result0, IntersectInfo& result1);
bool FindIntersection(const AgRay2D& ray0, const AgRay2D& ray1, IntersectInfo& result0, IntersectInfo& result1);
bool FindIntersection(const AgLineSegment& s0, const AgLineSegment& s1, IntersectInfo& result0, IntersectInfo& result1);
bool FindIntersection(const AgLineSegment2D& s0, const AgLineSegment2D& s1, IntersectInfo& result0,
                      IntersectInfo& result1);
/// A sphere of radius `ray_width` that moves along the ray.
bool FindIntersection(const AgRay& ray, float ray_width, const AgSphere& sphere, IntersectInfo& result0,
                      IntersectInfo& result1);

// Touching is no overlap.
/// Not called yet: a hit test between boxes would call this; the rectangle and range forms serve it.
bool IsIntersect(const AgAABB& aabb0, const AgAABB& aabb1);
bool IsIntersect(const AgRect& rect0, const AgRect& rect1);
bool IsIntersect(const AgRange& range0, const AgRange& range1);

// A ray counts as its whole line.
float distance(Vec3 p0, Vec3 p1);
float distance(Vec3 p0, const AgRay& ray);
float distance(const AgRay& ray0, const AgRay& ray1);

// Scalars and vectors.

/// The scales of `Round`, by decimal places.
struct DIGIT
{
    static constexpr float DIGIT_0 = 1, DIGIT_1 = 10, DIGIT_2 = 100, DIGIT_3 = 1000, DIGIT_4 = 10000, DIGIT_5 = 100000;
};

enum class EASE_TYPE
{
    LINEAR,
    IN,
    OUT,
    IN_OUT
};

/// Not called yet: a vector from a Z-up source would call this.
Vec3 SwapYZ(Vec3 src);
/// To the nearest multiple of 1 / `digit`; halves go to the even neighbour.
float Round(float value, float digit);
Vec3 Round(Vec3 value, float digit);
Quat Round(Quat value, float digit);
float Ease(float rate, EASE_TYPE type);

/// The two launch velocities of this speed that reach `offset`, the steeper first; none when it is out of reach.
/// A downward `gravity` is negative.
std::vector<Vec3> ParabolicVec(float speed, Vec3 offset, float gravity);
/// The same at just above the least speed that reaches, but no slower than `minSpeed`.
std::vector<Vec3> ParabolicVecAuto(float minSpeed, Vec3 offset, float gravity);
} // namespace SorvaneLibrary::MathExt

namespace MathExt = SorvaneLibrary::MathExt;
