#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/object/turntable/Om0909.h"
#include "support/BattleFixture.h"

namespace turntable_test
{
class TurntableTest : public support::BattleFixture
{
protected:
    static bool IsHurt(Ref<UnitBase> unit) { return unit->DamageCtrl->HPRatio() < 1; }
    static Ref<UnitBase> Object() { return GameMain::Instance()->Oms().at(0); }
};

TEST_F(TurntableTest, ACatapultFlingsAHeroAlongItsArrowAndThenTurns)
{
    ASSERT_TRUE(Start({.Party = {{.At = {-4, -3}}},
                       .Stages = {{.Enemies = {{.At = {0, 1}, .FirstWait = 99}, {.At = {-5, 6}, .FirstWait = 99}},
                                   .Objects = {{"om0907", {0, -3}}}}}}));
    Photo("catapult");
    const Ref<UnitBase> inTheWay = Enemy(0);
    ASSERT_TRUE(PlayTurn({1, 0}));
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("catapult_turned");
    EXPECT_GT(Hero()->Position.z, -2);
    EXPECT_TRUE(!inTheWay || IsHurt(inTheWay));
    EXPECT_NEAR(engine::Angle(Object()->Rotation * Vec3::Forward, Vec3::Right), 0, 1);
}

TEST_F(TurntableTest, AShooterFiresOnlyAtThoseWhoCrossedItsLine)
{
    ASSERT_TRUE(Start({.Party = {{.At = {-3, 0}}},
                       .Stages = {{.Enemies = {{.At = {-5, 6}, .FirstWait = 99}}, .Objects = {{"om0909", {0, -6}}}}}}));
    Photo("shooter");
    ASSERT_TRUE(PlayTurn({0, -1}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(IsHurt(Hero()));

    Hero()->Position = {-3, 0, 0};
    ASSERT_TRUE(PlayTurn({1, 0}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(IsHurt(Hero()));
    EXPECT_FALSE(IsHurt(Enemy(0)));
    EXPECT_THAT(Object().As<Om0909>()->GetList(), testing::IsEmpty());
}

TEST_F(TurntableTest, ABeamSensesPlayersAlone)
{
    ASSERT_TRUE(Start({.Party = {{.At = {-3, 0}}},
                       .Stages = {{.Enemies = {{.At = {0, 3}, .FirstWait = 99}}, .Objects = {{"om0919", {0, -6}}}}}}));
    Photo("beam");
    ASSERT_TRUE(PlayTurn({1, 0}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(IsHurt(Hero()));
    EXPECT_FALSE(IsHurt(Enemy(0)));
}
} // namespace turntable_test
