/*
 * Plays whole turns beside objects that burst or hurt on contact, then checks which units lost HP
 * and which objects are left. Every test sets up its stage with Start, flicks the hero through
 * PlayTurn and judges the result from HP ratios or from the object list.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "support/BattleFixture.h"

namespace barrel_and_wall_test
{
class BarrelAndWallTest : public support::BattleFixture
{
protected:
    static bool IsHurt(Ref<UnitBase> unit) { return unit->DamageCtrl->HPRatio() < 1; }
};

TEST_F(BarrelAndWallTest, BarrelsSetEachOtherOffAndAreGoneAfterTheTurn)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {3.5f, 1.5f}}, {.At = {-5, 6}}},
                                   .Objects = {{"om0500", {0, -1}}, {"om0600", {2, 0}}}}}}));
    Photo("barrels");
    ASSERT_TRUE(PlayTurn());
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(IsHurt(Enemy(0)));
    EXPECT_FALSE(IsHurt(Enemy(1)));
    EXPECT_THAT(GameMain::Instance()->Oms(), testing::IsEmpty());
}

TEST_F(BarrelAndWallTest, AFragileBarrelBreaksHarmlessly)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {-5, 6}}}, .Objects = {{"om0601", {0, -1}}}}}}));
    // Taken before the turn, while the object is still listed. The Ref turns false once the unit
    // is gone, which the check after the turn relies on.
    const Ref<UnitBase> barrel = GameMain::Instance()->Oms().at(0);
    ASSERT_TRUE(PlayTurn());
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(barrel);
    EXPECT_FALSE(IsHurt(Hero()));
}

TEST_F(BarrelAndWallTest, AWallHurtsOnlyOnItsOwnSide)
{
    ASSERT_TRUE(Start({.Party = {{.At = {-4, -4}}},
                       .Stages = {{.Enemies = {{.At = {0, 6}, .FirstWait = 99}}, .Objects = {{"om0701", {5, 0}}}}}}));
    Photo("wall");
    ASSERT_TRUE(PlayTurn({0, -1}));
    EXPECT_FALSE(IsHurt(Hero()));

    ASSERT_TRUE(AwaitPlayerTurn());
    // From x -4 the flick south cost nothing. From x 3 the hero now heads east, towards the object
    // at x 5, and has to lose HP.
    Hero()->Position = {3, 0, -4};
    ASSERT_TRUE(PlayTurn({1, 0}));
    EXPECT_TRUE(IsHurt(Hero()));
}
} // namespace barrel_and_wall_test
