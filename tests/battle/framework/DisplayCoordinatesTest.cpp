/*
 * Checks UnitUtil's conversions between the game plane and the display against values worked out
 * by hand. SetUp starts a battle, keeps the stage's own depth rate, axis and camera angle, and
 * puts in known ones; TearDown puts the old ones back. The tests call the static conversions,
 * which take no stage as an argument, so their results rest on what SetUp left in the shared
 * StageCtrl.
 */
#include "battle/framework/UnitUtil.h"
#include "battle/stage/StageCtrl.h"
#include "support/BattleFixture.h"

#include <tuple>

namespace display_coordinates_test
{
/// The conversions between the game plane and the display, under a stage whose depth, axis and camera are set.
class DisplayCoordinatesTest : public support::BattleFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        StageCtrl& stage = *StageCtrl::Instance();
        // The order of this tuple must match the std::tie in TearDown: ZRate and CameraAngle are
        // both floats, so swapping them would still compile.
        _Saved = {stage.ZRate, stage.AxisZ, stage.CameraAngle};
        // An axis that leans upwards counts only by its part along the ground.
        stage.AxisZ = {0, 0.5f, 1};
        stage.ZRate = 2;
        stage.CameraAngle = 60;
    }

    void TearDown() override
    {
        StageCtrl& stage = *StageCtrl::Instance();
        std::tie(stage.ZRate, stage.AxisZ, stage.CameraAngle) = _Saved;
        support::BattleFixture::TearDown();
    }

    static testing::AssertionResult Near(Vec3 actual, Vec3 expected)
    {
        if (engine::Distance(actual, expected) < 1e-4f)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }

private:
    std::tuple<float, Vec3, float> _Saved;
};

TEST_F(DisplayCoordinatesTest, DepthIsStretchedOnTheDisplayAndHeightFoldsIntoDepthOnTheWayBack)
{
    // A depth of 3 doubles to 6 on the display. On the way back FromDispPositionBug halves the 6
    // and keeps the height of 2, while FromDispPosition drops the height to 0 and adds 1 for it to
    // the depth, 3 + 1 = 4.
    EXPECT_TRUE(Near(UnitUtil::ToDispPosition({1, 0, 3}), {1, 0, 6}));
    EXPECT_TRUE(Near(UnitUtil::FromDispPositionBug({1, 2, 6}), {1, 2, 3}));
    EXPECT_TRUE(Near(UnitUtil::FromDispPosition({1, 2, 6}), {1, 0, 4}));

    StageCtrl::Instance()->ZRate = 1;
    EXPECT_TRUE(Near(UnitUtil::ToDispPosition({1, 2, 3}), {1, 2, 3}));
    EXPECT_TRUE(Near(UnitUtil::FromDispPositionBug({1, 2, 3}), {1, 2, 3}));
}

TEST_F(DisplayCoordinatesTest, AModelFacingAlongTheDepthIsDrawnTwiceAsDeep)
{
    const Vec3 one{1, 1, 1};
    EXPECT_TRUE(Near(UnitUtil::ToDispScale(one, Quat::Identity), {1, 1, 2}));
    EXPECT_TRUE(Near(UnitUtil::ToDispScale(one, Quat::AngleAxis(180, Vec3::Up)), {1, 1, 2}));
    // Turned by 90 degrees the model faces along x, which is not stretched, so its scale stays as
    // it was.
    EXPECT_TRUE(Near(UnitUtil::ToDispScale(one, Quat::AngleAxis(90, Vec3::Up)), {1, 1, 1}));
}
} // namespace display_coordinates_test
