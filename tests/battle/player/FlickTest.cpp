/*
 * Checks plain flicks, without any skill, in running battles. One test is repeated for several
 * hero models and asks that the flick hurts the foe, throws it and passes the turn. The others
 * follow the hero's own slide: its mirroring at a wall, its reach and rebound, and its
 * independence from the frame rate.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "support/BattleFixture.h"

class FlickAttackTest : public support::BattleFixture, public testing::WithParamInterface<const char*>
{
protected:
    static constexpr float FullFlick = 150;
};

TEST_P(FlickAttackTest, HurtsTheEnemyAndPassesTheTurn)
{
    ASSERT_TRUE(Start({.Party = {{.Model = GetParam()}}}));
    const int64_t hpBefore = Enemy()->DamageCtrl->HP();

    Flick({0, 1}, FullFlick);

    EXPECT_TRUE(Await([] { return Enemy()->Position.Length() > 2; }, 300)) << "a full flick sends the enemy flying";
    EXPECT_LT(Enemy()->DamageCtrl->HP(), hpBefore);
    EXPECT_TRUE(AwaitTurnChange());
    EXPECT_TRUE(AwaitPlayerTurn());
}

INSTANTIATE_TEST_SUITE_P(EveryJob, FlickAttackTest,
                         testing::Values("pl0001", "pl0003", "pl0005", "pl0007", "pl0009", "pl0011", "pl0013",
                                         "pl0015"));

namespace flick_test
{
class MoveTest : public support::BattleFixture
{
protected:
    /// A battle whose only enemy is out of the way.
    [[nodiscard]] Outcome StartInTheOpen()
    {
        return Start({.Party = {{.At = {2, -4}}}, .Stages = {{.Enemies = {{.At = {-3, 5}}}}}});
    }
};

TEST_F(MoveTest, AWallMirrorsTheMove)
{
    ASSERT_TRUE(StartInTheOpen());
    Flick(Vec2{1, 1}.Normalized());
    Vec3 before;
    ASSERT_TRUE(Await(
        [&] {
            // before keeps the last direction seen while still moving right, so it is the one just
            // ahead of the wall. The wait ends at the first poll with x reversed.
            const Vec3 velocity = Hero()->Velocity;
            if (velocity.x > 0)
                before = velocity.Normalized();
            return velocity.x < 0;
        },
        120));
    const Vec3 after = Hero()->Velocity.Normalized();
    EXPECT_NEAR(after.x, -before.x, 0.02f);
    EXPECT_NEAR(after.z, before.z, 0.02f);
}

TEST_F(MoveTest, AFullFlickCrossesTheArenaAndComesBack)
{
    ASSERT_TRUE(StartInTheOpen());
    const Vec3 start = Hero()->Position;
    const float farWall = CameraCtrl::Instance()->StageBorderMax.z;
    Flick({0, 1}, 150);
    float farthest = start.z;
    bool hasTurned = false;
    ASSERT_TRUE(Await(
        [&] {
            farthest = std::max(farthest, Hero()->Position.z);
            hasTurned |= Hero()->Velocity.z < 0;
            // The speed is also near zero before the flick takes hold, so rest counts only after
            // the hero has turned back.
            return hasTurned && Hero()->Velocity.Length() < 0.01f;
        },
        600));
    EXPECT_GT(farthest, farWall - 1.5f) << "from " << start.z << " towards the wall at " << farWall;
    EXPECT_LT(Hero()->Position.z, farthest - 2) << "the rebound carries it a good way back";
}

TEST_F(MoveTest, StopsAtNearlyTheSamePlaceAt30And60FramesASecond)
{
    ASSERT_TRUE(StartInTheOpen());
    const Vec3 start = Hero()->Position;
    const auto slide = [&](int framesPerSecond) {
        EXPECT_TRUE(AwaitPlayerTurn());
        // Put back to the same place, as the second slide would otherwise begin where the first
        // one ended.
        Hero()->Position = start;
        Flick(Vec2{1, 2}.Normalized());
        // Both runs last three seconds: 180 steps of 1/60 or 90 steps of 1/30.
        support::RunFrames(3 * framesPerSecond, 1.0f / static_cast<float>(framesPerSecond));
        return Hero()->Position;
    };
    const Vec3 at60 = slide(60);
    // Makes sure that the hero moved at all, since two slides that never started would agree
    // perfectly.
    EXPECT_GT(engine::Distance(at60, start), 2);
    EXPECT_LT(engine::Distance(slide(30), at60), 0.5f);
}
} // namespace flick_test
