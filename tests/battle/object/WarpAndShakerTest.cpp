/*
 * Checks objects that carry a hero from one place to another, and one that throws it back and
 * sends out needles. The tests poll frame by frame, because the moments that matter, such as the
 * hero standing exactly on an object, pass within a turn. Objects are looked up by their order in
 * the stage plan.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/object/warp/OmWarpHall.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

namespace warp_and_shaker_test
{
class WarpAndShakerTest : public support::BattleFixture
{
protected:
    static Ref<UnitBase> Object(int index) { return GameMain::Instance()->Oms().at(index); }
    // The tight limit of 0.01 is met only when the hero is placed on the object's centre, not when
    // it merely passes near it.
    static bool IsOn(int index) { return engine::Distance(Hero()->Position, Object(index)->Position) < 0.01f; }
    static bool IsHurt(Ref<UnitBase> unit) { return unit->DamageCtrl->HPRatio() < 1; }
    static UnitList& Needles() { return UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::OM_SHELL); }
};

TEST_F(WarpAndShakerTest, AHallKeepsTheVelocityAndItsNetworkRestsForTheTurn)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {0, 6}}},
                                   .Objects = {{"om0911", {0, 0}}, {"om0911", {4, -2}}, {"om0912", {-4, -2}}}}}}));
    Photo("halls");
    Flick();
    ASSERT_TRUE(Await([] { return IsOn(0); }, 120));
    // Taken at the first hall, before the hero appears at the second, to compare the velocity on
    // both sides.
    const Vec3 velocity = Hero()->Velocity;
    // Without real speed to the north the comparison below would also hold for a hero at rest.
    ASSERT_GT(velocity.z, 0.1f);
    ASSERT_TRUE(Await([] { return IsOn(1); }, 40));
    EXPECT_LT(engine::Distance(Hero()->Velocity, velocity), 0.02f);
    // The two objects of the same id have been used and rest, while the one with another id stays
    // open.
    EXPECT_FALSE(Object(1).As<OmWarpHall>()->GetIsUseable());
    EXPECT_TRUE(Object(2).As<OmWarpHall>()->GetIsUseable());
    ASSERT_TRUE(Await([] { return Hero()->Position.z > 0; }, 90));
    // The second hall is at (4, -2). Passing z 0 near x 4 shows that the hero went on north from
    // there.
    EXPECT_NEAR(Hero()->Position.x, 4, 0.3f);

    ASSERT_TRUE(AwaitTurnChange());
    ASSERT_TRUE(AwaitPlayerTurn());
    for (const int index : {0, 1})
    {
        EXPECT_TRUE(Object(index).As<OmWarpHall>()->GetIsUseable());
        EXPECT_EQ(Object(index)->Fsm->CurrentState().Name, "Active");
    }
}

TEST_F(WarpAndShakerTest, AHeroSlidesOnFromTheOtherHole)
{
    ASSERT_TRUE(
        Start({.Stages = {{.Enemies = {{.At = {0, 6}}}, .Objects = {{"om0906", {0, 0}}, {"om0906", {4, -2}}}}}}));
    Photo("holes");
    Flick();
    ASSERT_TRUE(Await([] { return Hero()->Position.z > 1; }, 120));
    // Without the jump the hero would pass z 1 near x 0, as the first hole lies straight ahead.
    EXPECT_NEAR(Hero()->Position.x, 4, 0.3f);
}

TEST_F(WarpAndShakerTest, AShakerThrowsItsStrikerBackAndItsNeedlesHurtOnlyEnemies)
{
    // The second hero and the enemy stand 4 units to either side of the object, so needles that
    // hurt players would show on that hero.
    ASSERT_TRUE(Start(
        {.Party = {{}, {.At = {-4, 0}}}, .Stages = {{.Enemies = {{.At = {4, 0}}}, .Objects = {{"om1001", {0, 0}}}}}}));
    Flick();
    ASSERT_TRUE(Await([] { return Hero()->Velocity.z < 0; }, 120));
    EXPECT_NEAR(Hero()->Velocity.Length(), 0.58f, 0.02f);
    ASSERT_TRUE(Await([] { return !Needles().empty(); }, 30));
    // The needles are units of the OM_SHELL line, and all eight must be out in the first frame
    // that has any.
    EXPECT_EQ(Needles().size(), 8u);
    // The swing that the strike began goes on, but does not brake the rebound.
    support::RunFrames(3);
    EXPECT_GT(Hero()->Velocity.Length(), 0.5f);
    EXPECT_LT(Hero()->Velocity.z, 0);
    ASSERT_TRUE(Await([] { return IsHurt(Enemy()); }, 30));
    Photo("shaker");
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_FALSE(IsHurt(Hero(0)));
    EXPECT_FALSE(IsHurt(Hero(1)));
    // Back in its resting state once the turn changes, ready for another strike.
    EXPECT_EQ(Object(0)->Fsm->CurrentState().Name, "wait");
}
} // namespace warp_and_shaker_test
