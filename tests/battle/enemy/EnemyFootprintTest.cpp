#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/framework/records/UnitSetup.h"
#include "support/DrawnBody.h"

namespace enemy_footprint_test
{
/// Every family of ordinary enemies that the quests place, each by its broadest kind: the large, the leaders with
/// their finery, the captain with his crown. Each is met alone, and its drawn body held against the circle that keeps
/// it off the arena's wall.
class EnemyFootprint : public EnemyFixture, public testing::WithParamInterface<std::string>
{
protected:
    /// How much wider than the standing body its circle may be, which a player does not see as a bounce off nothing.
    static constexpr float StandingSlack = 0.25f;
    /// How far a body falling by the wall may be drawn in off it in one frame.
    static constexpr float MostSlideAFrame = 0.2f;
    /// How far a staggering body by the wall may be drawn in off it in one frame: the stagger's pose throws the body
    /// back by up to three quarters of a unit a frame, and the circle follows it at about half that.
    static constexpr float MostStaggerSlideAFrame = 0.45f;
    /// How long a heavy stagger lasts.
    static constexpr int StaggerFrames = 42;

    /// How many drawn vertices lie within some distance of the arena's wall.
    static int NearWall(float distance)
    {
        int count = 0;
        for (const Vec3& point : support::DrawnFootprint(Enemy()))
            count += BgCollision::Instance()->isOutsidePoint(point, -2 * distance) ? 1 : 0;
        return count;
    }

    [[nodiscard]] Outcome MeetAt(Vec2 at)
    {
        return Meet({{.Model = GetParam(), .At = at, .Hp = 3000000, .FirstWait = 9}});
    }

    /// The largest reach over some frames of a motion (the one that plays now when none is named).
    static float WatchReach(int frames, const char* motion = nullptr)
    {
        if (motion)
            Enemy()->MotionCtrl->SetMotion(motion);
        float reach = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            support::RunFrames(1);
            reach = std::max(reach, support::DrawnReach(Enemy()));
        }
        return reach;
    }

    /// Keeps the enemy turned to a heading and pressed by a velocity for some frames; the most of its drawn vertices
    /// outside the arena in any of them.
    static int Press(float heading, Vec3 velocity, int frames)
    {
        int outside = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            Enemy()->Rotation = Quat::AngleAxis(heading, Vec3::Up);
            Enemy()->Velocity = velocity;
            support::RunFrames(1);
            outside = std::max(outside, support::DrawnOutsideArena(Enemy()));
        }
        return outside;
    }

    /// Drives the enemy in a motion, turned and pressed as `Press` does.
    static int Knock(const char* motion, float heading, Vec3 velocity, int frames)
    {
        Enemy()->MotionCtrl->SetMotion(motion);
        return Press(heading, velocity, frames);
    }

    /// Shifts the enemy's flow to a reaction, as a blow does, and holds it as `Press` does while the reaction plays.
    static int React(const char* state, float heading, Vec3 velocity, int frames)
    {
        Enemy()->Fsm->ShiftState(state);
        return Press(heading, velocity, frames);
    }
};

// On its feet the circle holds the drawn body and is not much wider than it, so that it meets a wall where its body
// does; off its feet, staggering, blown through the air, striking the wall, bounding down, lying, getting up,
// collapsing dead and lying dead, the circle that it then has holds it.
TEST_P(EnemyFootprint, TheWallCircleFitsTheDrawnBodyOnItsFeetAndHoldsItOffThem)
{
    ASSERT_TRUE(MeetAt({0, 2}));
    const float standing = WatchReach(120);
    EXPECT_LE(standing, Enemy()->WallRadius()) << "standing";
    EXPECT_LE(Enemy()->WallRadius(), standing + StandingSlack) << "standing";
    for (const char* motion : {"dm_heavy", "dm_blow_l", "dm_wall", "dm_bound", "down_fw", "getup", "die", "dead"})
    {
        const float reach = WatchReach(40, motion);
        EXPECT_LE(reach, Enemy()->WallRadius()) << motion;
    }
}

// Blown backwards into the side wall and striking it, and then lying down driven into a corner in each heading, it is
// drawn inside all along.
TEST_P(EnemyFootprint, KnockedIntoTheWallAndLyingByItItStaysInside)
{
    ASSERT_TRUE(MeetAt({2, 2}));
    constexpr float FacingAwayFromTheEastWall = -90;
    EXPECT_EQ(Knock("dm_blow_l", FacingAwayFromTheEastWall, {0.5f, 0, 0}, 30), 0)
        << "blown into the side wall at x " << Enemy()->Position.x;
    EXPECT_EQ(Knock("dm_wall", FacingAwayFromTheEastWall, {0.2f, 0, 0}, 18), 0)
        << "striking the wall at x " << Enemy()->Position.x;
    for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f})
        EXPECT_EQ(Knock("down_fw", heading, {0.3f, 0, 0.3f}, 40), 0)
            << "down in the corner at " << Enemy()->Position.x << ", " << Enemy()->Position.z << " heading " << heading;
}

// Walking into the side wall it stops where its body meets the wall, turned any way; knocked down there, its circle
// grows, and the body slides in off the wall as it falls instead of lying across it.
TEST_P(EnemyFootprint, OnItsFeetItMeetsTheWallWithItsBodyAndFallingThereSlidesInOffIt)
{
    ASSERT_TRUE(MeetAt({2, 2}));
    int nearest = 0;
    for (float heading = 0; heading < 360; heading += 45)
    {
        EXPECT_EQ(Knock("fw", heading, {0.2f, 0, 0}, 30), 0) << "walking into the wall heading " << heading;
        nearest = std::max(nearest, NearWall(StandingSlack));
    }
    EXPECT_GT(nearest, 0) << "stopped short of the wall at x " << Enemy()->Position.x;

    // Its circle grows a little each frame, so that the body slides in rather than jumps.
    Enemy()->MotionCtrl->SetMotion("down_fw");
    float slide = 0;
    for (int frame = 0; frame < 40; ++frame)
    {
        const Vec3 was = Enemy()->Position;
        support::RunFrames(1);
        slide = std::max(slide, engine::Distance(was, Enemy()->Position));
    }
    EXPECT_EQ(support::DrawnOutsideArena(Enemy()), 0) << "lying by the wall at x " << Enemy()->Position.x;
    EXPECT_LE(slide, MostSlideAFrame) << "jumped off the wall as it fell";
}

// Struck dead on its feet by the wall, turned any way, it collapses and lies dead there inside the wall: every frame
// of the collapse is held, its first ones too, while the circle is still growing from the standing one.
TEST_P(EnemyFootprint, DyingByTheWallItLiesInside)
{
    ASSERT_TRUE(MeetAt({2, 2}));
    for (float heading = 0; heading < 360; heading += 45)
    {
        EXPECT_EQ(Knock("fw", heading, {0.2f, 0, 0}, 20), 0) << "walking into the wall heading " << heading;
        EXPECT_EQ(Knock("die", heading, {0.1f, 0, 0}, 50), 0)
            << "collapsing by the wall at x " << Enemy()->Position.x << " heading " << heading;
        EXPECT_EQ(Knock("dead", heading, {0.1f, 0, 0}, 30), 0)
            << "dead by the wall at x " << Enemy()->Position.x << " heading " << heading;
        (void)Knock("getup", heading, {}, 30);
    }
}
// Struck hard on its feet by the wall, turned any way, it staggers; knocked down on its head there, it bounds onto the
// ground, lies and gets up; its body stays inside the wall all along, and the stagger draws it in off the wall in a
// slide, not a jump.
TEST_P(EnemyFootprint, StaggeringAndKnockedDownByTheWallItStaysInside)
{
    ASSERT_TRUE(MeetAt({2, 2}));
    for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f})
    {
        EXPECT_EQ(Knock("fw", heading, {0.2f, 0, 0}, 30), 0) << "walking into the wall heading " << heading;
        int outside = 0;
        float slide = 0;
        for (int frame = 0; frame < StaggerFrames; ++frame)
        {
            const Vec3 was = Enemy()->Position;
            const Vec3 press{0.1f, 0, 0};
            outside = std::max(outside, frame == 0 ? React("Weak", heading, press, 1) : Press(heading, press, 1));
            // Only the pull off the side wall: the stagger's own knock may carry the body along it.
            slide = std::max(slide, was.x - Enemy()->Position.x);
        }
        EXPECT_EQ(outside, 0) << "staggering by the wall at x " << Enemy()->Position.x << " heading " << heading;
        EXPECT_LE(slide, MostStaggerSlideAFrame) << "jumped off the wall as it staggered, heading " << heading;
        EXPECT_EQ(React("HeadBlown1", heading, {0.1f, 0, 0}, 150), 0)
            << "knocked down by the wall at x " << Enemy()->Position.x << " heading " << heading;
    }
}
INSTANTIATE_TEST_SUITE_P(Families, EnemyFootprint,
                         testing::Values("em001_01", "em002_21", "em005_01", "em006_23", "em009_21", "em010_21",
                                         "em011_21", "em012_31", "em013_03", "em014_01", "em015_01", "em020_01",
                                         "em025_21", "em026_01", "em027_21", "em033_01", "em034_01", "em035_01",
                                         "em037_21", "em038_01", "em041_13", "em042_11", "em047_21", "em048_01",
                                         "em049_21", "em050_21", "em052_21", "em053_01", "em054_01", "em055_01"));
} // namespace enemy_footprint_test
