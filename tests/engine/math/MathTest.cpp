/*
 * Pins down the conventions of the math types: axis directions, angle order, matrix composition,
 * number conversion and curve ends. Rotations are checked by comparing different routes to the
 * same result.
 */
#include "support/engine/EngineTest.h"

namespace math_test
{
using namespace engine;
using support::IsNear;

TEST(Math, RotationsAgreeWithEachOther)
{
    EXPECT_TRUE(IsNear(Quat::Euler(0, 90, 0) * Vec3::Forward, Vec3::Right));
    EXPECT_TRUE(IsNear(Quat::Euler(90, 0, 0) * Vec3::Forward, Vec3::Down));
    // Opposite directions have a zero cross product, so the rotation axis has to be chosen some
    // other way.
    EXPECT_TRUE(IsNear(Quat::FromTo(Vec3::Right, Vec3::Left) * Vec3::Right, Vec3::Left));

    // Includes a pitch of 90, where yaw and roll turn about the same axis and angles are hardest
    // to recover.
    for (const Vec3 angles : {Vec3(0, 0, 0), Vec3(20, 200, 340), Vec3(300, 45, 100), Vec3(90, 30, 0)})
    {
        const Quat rotation = Quat::Euler(angles);
        EXPECT_TRUE(IsNear(rotation.EulerAngles(), angles, 0.01f));
        EXPECT_EQ(Quat::LookRotation(rotation * Vec3::Forward, rotation * Vec3::Up), rotation);

        const Mat4 matrix = Mat4::Compose({1, 2, 3}, rotation, {2, 2, 2});
        // Scale comes first, then rotation, then translation: (1, -1, 4) doubles to (2, -2, 8).
        EXPECT_TRUE(IsNear(matrix.TransformPoint({1, -1, 4}), Vec3(1, 2, 3) + rotation * Vec3(2, -2, 8)));
        EXPECT_TRUE(IsNear((matrix.Inverse() * matrix).TransformPoint({5, 6, 7}), {5, 6, 7}));
    }
}

TEST(Math, ConversionsSaturateAndDegenerateInputGivesZero)
{
    // A plain cast of an out-of-range float is undefined in C++.
    EXPECT_EQ(ToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(ToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(ToInt(std::nanf("")), 0);
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(Vec3(1e-6f, 0, 0).Normalized().x, 0);
    EXPECT_EQ(Angle(Vec3::Zero, Vec3::Up), 0);
}

TEST(Math, ACurveFollowsItsSlopesAndHoldsItsEnds)
{
    const Curve line = Curve::Linear(1, 10, 3, 20);
    // The slope is 5, so half a unit past 1 gives 10 + 2.5.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(0), 10);
    EXPECT_FLOAT_EQ(line.Evaluate(9), 20);
    EXPECT_LT(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.1f), 0.05f);
}
} // namespace math_test
