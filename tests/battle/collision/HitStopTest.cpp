/*
 * A flick strikes one of two enemies, and while that enemy's time step is zero its position and
 * motion frame must hold still as the other's motion runs on.
 */
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "support/BattleFixture.h"
#include "support/engine/EngineTest.h"

namespace hit_stop_test
{
using HitStopTest = support::BattleFixture;

TEST_F(HitStopTest, FreezesTheUnitThatWasHitWhileABystanderMovesOn)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{}, {.At = {-3, 5}}}}}}));
    const Ref<EnemyBase> victim = Enemy(0);
    const Ref<EnemyBase> bystander = Enemy(1);
    Flick({0, 1}, 150);
    ASSERT_TRUE(Await([&] { return victim->DeltaTime60() == 0; }, 300));

    // Taken once the victim's step is already zero, so the single frame run next compares frozen
    // against moving.
    const Vec3 place = victim->Position;
    const float victimFrame = victim->MotionCtrl->MotionFrame;
    const float bystanderFrame = bystander->MotionCtrl->MotionFrame;
    support::RunFrames(1);
    EXPECT_EQ(engine::Distance(victim->Position, place), 0);
    EXPECT_EQ(victim->MotionCtrl->MotionFrame, victimFrame);
    EXPECT_NE(bystander->MotionCtrl->MotionFrame, bystanderFrame);

    // The stop must also end: a victim frozen for good would pass every check above.
    EXPECT_TRUE(Await([&] { return victim->MotionCtrl->MotionFrame != victimFrame; }, 60));
}
} // namespace hit_stop_test
