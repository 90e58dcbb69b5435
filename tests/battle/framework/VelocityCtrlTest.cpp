/*
 * Checks how VelocityCtrl moves, turns and slows a unit, against results worked out by hand. The
 * fixture builds a bare unit whose own clock says that each step lasts two frames, and links it to
 * the controller. Each test sets the unit's speeds and frictions, calls one update and reads the
 * results back from the unit, and from IsStop on the controller.
 */
#include "battle/character/VelocityCtrl.h"
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "support/engine/EngineTest.h"

namespace velocity_ctrl_test
{
// A unit on its own clock, two frames long, so that the half-squared terms are not lost in a factor of one.
class VelocityCtrlTest : public testing::Test
{
protected:
    static constexpr float Frames = 2;

    VelocityCtrlTest()
    {
        support::Spawn<GameMain>();
        support::Spawn<UnitManager>()->Init();
        Unit = support::Spawn<UnitBase>();
        Unit->DeltaTimeCtrl = Unit->GetNode()->AddComponent<DeltaTimeCtrl>();
        Unit->DeltaTimeCtrl->DeltaTime60 = Frames;
        Motion = Unit->GetNode()->AddComponent<VelocityCtrl>();
        Motion->Unit = Unit;
    }

    static void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what)
    {
        EXPECT_NEAR(engine::Distance(actual, expected), 0, 1e-6f) << what;
    }

    Ref<UnitBase> Unit;
    Ref<VelocityCtrl> Motion;
};

TEST_F(VelocityCtrlTest, ASlideBrakesUniformlyAndStopsWhereItsSpeedRunsOut)
{
    // Braking: 0.3 * 2 = 0.6, less half of 0.01 * 2 * 2 = 0.02, is a move of 0.58, and the speed
    // falls by 0.01 * 2 to 0.28. Spent: the friction would take 0.2 * 2 = 0.4 from a speed of 0.3,
    // so the unit stops without moving. Pulled: a move of half of -0.1 * 2 * 2 = -0.2, and IsStop
    // is set though the unit now has speed.
    const struct
    {
        const char* What;
        Vec3 Velocity;
        float Friction;
        Vec3 Acceleration;
        Vec3 Moved;
        Vec3 VelocityAfter;
        bool IsStop;
    } cases[] = {
        {"braking", {0.3f, 0, 0}, 0.01f, {}, {0.6f - 0.02f, 0, 0}, {0.28f, 0, 0}, false},
        {"spent within the step", {0.3f, 0, 0}, 0.2f, {}, {}, {}, true},
        {"at rest but pulled", {}, 0.01f, {0, -0.1f, 0}, {0, -0.2f, 0}, {0, -0.2f, 0}, true},
        // So short a vector has no direction: it moves once and then has no speed, though the step did not stop it.
        {"too slow to keep a direction", {0.000005f, 0, 0}, 0, {}, {0.00001f, 0, 0}, {}, false},
    };
    for (const auto& c : cases)
    {
        Unit->Position = {1, 0, 1};
        Unit->Velocity = c.Velocity;
        Unit->Friction = c.Friction;
        Unit->Acceleration = c.Acceleration;
        Motion->UpdateVelocity();
        ExpectNear(Unit->Position - Vec3{1, 0, 1}, c.Moved, c.What);
        ExpectNear(Unit->Velocity, c.VelocityAfter, c.What);
        // The last case follows one that left IsStop set, so it also shows that an update clears
        // it.
        EXPECT_EQ(Motion->IsStop, c.IsStop) << c.What;
    }
}

TEST_F(VelocityCtrlTest, ASpinTurnsBeforeItDecaysAndStopsBelowAHundredthOfADegree)
{
    Unit->Rotation = Quat::Identity;
    Unit->AngularVelocity = {0, 3, 0};
    Unit->AngularFriction = 1.4f;
    Motion->UpdateVelocity();
    // The turn uses the speed from before the decay: 3 * 2 = 6 degrees. Only then does the speed
    // drop to 3 - 1.4 * 2 = 0.2.
    EXPECT_NEAR(Unit->Rotation.EulerAngles().y, 6, 1e-3f);
    ExpectNear(Unit->AngularVelocity, {0, 0.2f, 0}, "slowed");

    // Chosen to end just under the limit: the unit turns by another 0.2 * 2 = 0.4 degrees, then
    // 0.2 - 0.0951 * 2 = 0.0098 is below 0.01 and becomes 0.
    Unit->AngularFriction = 0.0951f;
    Motion->UpdateVelocity();
    EXPECT_NEAR(Unit->Rotation.EulerAngles().y, 6.4f, 1e-3f);
    ExpectNear(Unit->AngularVelocity, {}, "stopped below 0.01");
}

TEST_F(VelocityCtrlTest, HorizontalFrictionLeavesTheFallAndThePlaceAlone)
{
    Unit->Position = {1, 0, 1};
    // The horizontal speed is 0.5, from 0.3 and 0.4. Friction takes 0.05 * 2 = 0.1 of it, so both
    // parts shrink to four fifths, 0.24 and 0.32, and the direction is kept.
    Unit->Velocity = {0.3f, -0.5f, 0.4f};
    Unit->Friction = 0.05f;
    Motion->CalcFrictionXZ();
    ExpectNear(Unit->Velocity, {0.24f, -0.5f, 0.32f}, "slowed");
    EXPECT_FALSE(Motion->IsStop);

    Unit->Velocity = {0.00000005f, -0.5f, 0};
    Motion->CalcFrictionXZ();
    ExpectNear(Unit->Velocity, {0, -0.5f, 0}, "at rest");
    // IsStop looks at the horizontal speed alone here: the unit is still falling at 0.5.
    EXPECT_TRUE(Motion->IsStop);
    ExpectNear(Unit->Position, {1, 0, 1}, "not moved");
}
} // namespace velocity_ctrl_test
