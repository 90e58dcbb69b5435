/*
 * Tests objects that fling, shoot or send out a beam, and the way they turn, break and clean up
 * after themselves. Each test puts one object on the stage and steers the hero across its line or
 * past it, then compares HP, positions and facing. Enemies wait 99 turns, so that the object and
 * the hero alone decide the outcome.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/object/turntable/Om0909.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/scene/Scenes.h"
#include "support/BattleFixture.h"

namespace turntable_test
{
class TurntableTest : public support::BattleFixture
{
protected:
    static bool IsHurt(Ref<UnitBase> unit) { return unit->DamageCtrl->HPRatio() < 1; }
    // Each stage here holds a single object. After it has broken this lookup has nothing to find,
    // so a test that expects a break keeps its own Ref.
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
    // The enemy at (0, 1) stands in the path of the fling. It may have died of the hit, so its HP
    // is read only while it exists.
    EXPECT_TRUE(!inTheWay || IsHurt(inTheWay));
    // The object flung the hero north and afterwards faces east: the angle between its forward and
    // the right axis is within one degree of 0.
    EXPECT_NEAR(engine::Angle(Object()->Rotation * Vec3::Forward, Vec3::Right), 0, 1);
}

TEST_F(TurntableTest, AShooterFiresOnlyAtThoseWhoCrossedItsLine)
{
    ASSERT_TRUE(Start({.Party = {{.At = {-3, 0}}},
                       .Stages = {{.Enemies = {{.At = {-5, 6}, .FirstWait = 99}}, .Objects = {{"om0909", {0, -6}}}}}}));
    Photo("shooter");
    // A flick south from x -3 stays beside the object's line at x 0, so no shot may hit the hero.
    ASSERT_TRUE(PlayTurn({0, -1}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(IsHurt(Hero()));

    // Back at the start, so that the flick east carries the hero over x 0 this time.
    Hero()->Position = {-3, 0, 0};
    ASSERT_TRUE(PlayTurn({1, 0}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(IsHurt(Hero()));
    EXPECT_FALSE(IsHurt(Enemy(0)));
    // Nothing of the finished turn may stay in the list, or it would still be there in the next
    // one.
    EXPECT_THAT(Object().As<Om0909>()->GetList(), testing::IsEmpty());
}

TEST_F(TurntableTest, AShooterBreaksAndLeavesNoTurnEventBehind)
{
    ASSERT_TRUE(Start({.Party = {{.At = {0, -4}}},
                       .Stages = {{.Enemies = {{.At = {-5, 6}, .FirstWait = 99}}, .Objects = {{"om0909", {0, -2}}}}}}));
    const Ref<UnitBase> shooter = Object();
    shooter->DamageCtrl->SetHP(1);
    Flick();
    // Stops in the middle of the break, while the Ref still points to the unit. Once it is gone,
    // comparing the handlers with it would tell nothing.
    ASSERT_TRUE(Await([&] { return shooter->Fsm->CurrentState().Name == "Break"; }, 120));
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    for (const StageEventHandler* event : {&stage->OnPlayerTurnEndEvent, &stage->OnNpcTurnEndEvent})
    {
        EXPECT_TRUE(
            std::ranges::none_of(event->Pending(), [&](const auto& handler) { return handler->SrcUnit == shooter; }));
    }
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(shooter);
}

TEST_F(TurntableTest, ABeamSensesPlayersAloneAndIsDrawnAsFarAsItSenses)
{
    ASSERT_TRUE(Start({.Party = {{.At = {-3, 0}}},
                       .Stages = {{.Enemies = {{.At = {0, 3}, .FirstWait = 99}}, .Objects = {{"om0919", {0, -6}}}}}}));
    support::RunFrames(2);
    Photo("beam");
    // The sensing line ends 13 ahead of the shooter, which faces north, along the stretched depth of the screen.
    const Ref<engine::Node> beam = engine::Scenes::FindNode("efp_wnd01_39");
    ASSERT_TRUE(beam);
    // The beam runs along its own z axis, so its end is 13 lengths of its z scale from its origin,
    // turned by its rotation.
    const Vec3 drawnEnd = beam->Position() + beam->Rotation() * Vec3{0, 0, 13 * beam->LocalScale().z};
    // The object at z -6 senses up to z 7. That point is converted to the display position and
    // lowered by one unit before the two ends are compared.
    const Vec3 sensedEnd = UnitUtil::ToDispPosition(Object()->Position + Vec3::Forward * 13) - Vec3::Up;
    EXPECT_LT(engine::Distance(drawnEnd, sensedEnd), 0.05f);

    ASSERT_TRUE(PlayTurn({1, 0}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(IsHurt(Hero()));
    // The enemy at (0, 3) stands on the beam from the start, between z -6 and z 7, and still must
    // not lose HP.
    EXPECT_FALSE(IsHurt(Enemy(0)));
}
} // namespace turntable_test
