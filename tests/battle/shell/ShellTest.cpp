/*
 * Fires shells from test assets in a running battle and checks where they appear, how they move,
 * whom they harm and when they go. The battle must be started before a shell is made, because the
 * hero is its caster and often its origin. The tests then step a fixed number of frames or wait
 * for a condition, and read the shell's fields or its state machine's parameters. A shell can
 * vanish during a wait, so many waits test the reference before they read through it.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlManager.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/shell/spell/BurnShells.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

namespace shell_test
{
class Shell : public support::BattleFixture
{
protected:
    static Shared<ShlSetup> Setup(const std::string& name)
    {
        return engine::Assets::Load<ShlSetup>("tests/shells/" + name + ".asset");
    }

    // Place and owner come from the hero. The yaw is in degrees: 0 leaves the shell on its forward
    // axis, 90 turns it towards positive x.
    static Ref<ShlBase> Cast(const std::string& name, float yaw = 0)
    {
        return ShlBase::CreateShl(Setup(name), Hero()->Position, Quat::Euler(0, yaw, 0), {}, Hero());
    }

    static const UnitList& Shells() { return UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL); }

    // Starts a battle of its own, so that two calls both measure from an enemy at full health.
    int64_t DamageOfShot(int attack)
    {
        EXPECT_TRUE(Start({.Party = {{.Attack = attack, .Magic = 0}}}));
        const Ref<ShlBase> shot = Cast("shot");
        EXPECT_TRUE(Await([&] { return !shot || shot->IsDead; }));
        return Enemy()->DamageCtrl->HPMax() - Enemy()->DamageCtrl->HP();
    }
};

TEST_F(Shell, SpawnsAtItsJointAfterItsDelayAndIsGoneAfterTheTurn)
{
    ASSERT_TRUE(Start());
    const auto sequence = New<ShlSequence>();
    sequence->ShlSetup = Setup("shot");
    sequence->Delay = 20;
    sequence->Joint = "R_Hand";
    sequence->TurnTo = ShlSequence::TURN_TO::NONE;
    Hero()->ShlManager->SetShlSequence(sequence);

    // Two frames short of the delay nothing may be there yet; the wait below allows about 5 frames
    // more, so the shell has to come close to frame 20.
    support::RunFrames(18);
    EXPECT_TRUE(Shells().empty());
    ASSERT_TRUE(Await([] { return !Shells().empty(); }, 5));
    const Vec3 hand = UnitUtil::FromDispPosition(Hero()->FindTransform("R_Hand")->Position());
    EXPECT_NEAR(Shells()[0]->Position.x, hand.x, 0.05f);
    // Without this distance the check above would also pass for a shell that had spawned at the
    // hero's centre.
    EXPECT_GT(std::abs(hand.x - Hero()->Position.x), 0.1f);

    ASSERT_TRUE(Await([] { return Shells().empty() || Shells()[0]->IsDead; }));
    ASSERT_TRUE(Await([] { return !GameMain::Instance()->IsGameBusy(); }));
    ASSERT_TRUE(PlayTurn({0, -1}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(Shells().empty());
}

TEST_F(Shell, HitsWithItsCastersStatistics)
{
    const int64_t weak = DamageOfShot(500);
    const int64_t strong = DamageOfShot(2000);
    // A zero here would let the next check pass for any damage at all. Four times the attack, 2000
    // against 500, must then bring more than three times the damage.
    EXPECT_GT(weak, 0);
    EXPECT_GT(strong, 3 * weak);
}

TEST_F(Shell, AnArrowReboundsAsOftenAsItMayAndThenStops)
{
    ASSERT_TRUE(Start());
    const Ref<ShlBase> arrow = Cast("arrow", 90);
    int turns = 0;
    float heading = 1;
    ASSERT_TRUE(Await([&] {
        // A sign opposite to the last heading is a rebound: x turning negative against heading 1
        // counts one and makes heading -1, and x turning positive again counts two. A speed of
        // zero counts as none.
        if (arrow && arrow->Velocity.x * heading < 0)
        {
            heading = -heading;
            ++turns;
        }
        return !arrow || arrow->IsDead;
    }));
    EXPECT_EQ(turns, 2);
}

TEST_F(Shell, AMoveToWhereItAlreadyIsEndsAtOnce)
{
    ASSERT_TRUE(Start());
    const Ref<ShlBase> mover = Cast("mover");
    const Vec3 start = mover->TargetPos = mover->Position;
    // The wait ends on either outcome, the shell's end or a step away, and the line after it tells
    // which one came.
    ASSERT_TRUE(Await([&] { return !mover || mover->IsDead || mover->Position != start; }, 5));
    EXPECT_TRUE(!mover || mover->Position == start);
}
TEST_F(Shell, AFireHydraWashesAwayTheShellsWithinItsReach)
{
    ASSERT_TRUE(Start());
    const Vec3 here = Hero()->Position + Vec3{-3, 0, 0};
    const auto still = [&](float distance) {
        const Ref<ShlBase> shell = ShlBase::CreateShl(Setup("still"), here + Vec3{distance, 0, 0}, {}, {}, Hero());
        // Both shells get the flag, so distance alone, 2 against 2.05, decides which one is washed
        // away.
        shell->ShlFlag |= ShlBase::SPLASHABLE;
        return shell;
    };
    const Ref<ShlBase> within = still(2);
    const Ref<ShlBase> beyond = still(2.05f);
    ShlBase::CreateShl(Setup("hydra"), here, {}, {}, Hero());
    support::RunFrames(3);
    EXPECT_TRUE(!within || within->IsDead);
    EXPECT_TRUE(beyond && !beyond->IsDead);
}

TEST_F(Shell, AFireHydraPutsOutABurnAgainWhenItCatchesAgain)
{
    ASSERT_TRUE(Start());
    // One hydra serves both rounds, so a hydra that could put out a single fire would fail the
    // second.
    ShlBase::CreateShl(Setup("hydra"), Hero()->Position, {}, {}, Hero());
    for (int fire = 0; fire < 2; ++fire)
    {
        SCOPED_TRACE(fire);
        Hero()->OnBurning();
        ASSERT_TRUE(Hero()->IsBurning());
        EXPECT_TRUE(Await([] { return !Hero()->IsBurning(); }, 10));
    }
}
TEST_F(Shell, AThiefsFrameCountsHitsWhileTheMoveLastsAndThenGoes)
{
    // A fencer's attack keeps no list of its own.
    ASSERT_TRUE(Start());
    Flick();
    ASSERT_TRUE(Await([] { return GameMain::Instance()->IsGameBusy(); }, 30));
    const Ref<ShlBase> frame = Cast("thief_frame");
    support::RunFrames(2);
    EXPECT_TRUE(Hero()->ThiefNormalAttackHitList.has_value());
    ASSERT_TRUE(Await([&] { return !frame || frame->BeFlag == UnitBase::BE_FLAG::KILLED; }));
    EXPECT_FALSE(GameMain::Instance()->IsGameBusy());
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(Hero()->ThiefNormalAttackHitList.has_value());
}
TEST_F(Shell, ABurnStrikesFlameStartsAtTheWeaponAndSinksOnceItsMoveStarts)
{
    ASSERT_TRUE(Start());
    const Ref<ShlBurnStrike> strike =
        ShlBase::CreateShl(Setup("burn_strike"), Hero()->Position, {}, {150}, Hero()).As<ShlBurnStrike>();
    support::RunFrames(4);
    ASSERT_EQ(strike->SkillVfxList.size(), 2u);
    // The hero breathes, and its weapon with it.
    const float weapon = Hero()->FindTransform("R_Weapon")->Position().y;
    EXPECT_NEAR(strike->efp_fire_pos_y, weapon, 0.05f);
    const float held = strike->efp_fire_pos_y;
    support::RunFrames(10);
    // Compared exactly, because the height must stay untouched until IsMoveStart is set, even
    // while the weapon goes on moving.
    EXPECT_EQ(strike->efp_fire_pos_y, held) << "it waits for its move";

    strike->Fsm->SetParameter("IsMoveStart", true);
    support::RunFrames(4);
    // Four frames at 0.05 each sink it by 0.2; the tolerance of just over one step lets the
    // sinking begin a frame earlier or later.
    EXPECT_NEAR(strike->efp_fire_pos_y, held - 4 * 0.05f, 0.051f);
    support::RunFrames(120);
    EXPECT_FLOAT_EQ(strike->efp_fire_pos_y, 0.5f);
    // The shell's animation events stop the effects by name.
    EXPECT_TRUE(strike->GetNode()->CallMethod("StopBurnStikeVfx", true));
    EXPECT_TRUE(strike->SkillVfxList.empty());
}
TEST_F(Shell, ABurnStrikesFlameRushesItsWayAtFullSpeedThenBrakesFadesAndLingers)
{
    ASSERT_TRUE(Start());
    const Ref<ShlBurnStrike> flame =
        ShlBase::CreateShl(Setup("burn_rush"), {0, 0, -6}, {}, {}, Hero()).As<ShlBurnStrike>();
    // Here the shell sets IsMoveStart itself. It still has its full speed of 0.4 at frame 29 and
    // must be slower, with IsEffectEnd set, by frame 32.
    support::RunFrames(29);
    EXPECT_NEAR(flame->Velocity.Length(), 0.4f, 1e-4f);
    EXPECT_TRUE(flame->Fsm->GetBoolParameter("IsMoveStart"));
    EXPECT_FALSE(flame->Fsm->GetBoolParameter("IsEffectEnd"));
    support::RunFrames(3);
    EXPECT_TRUE(flame->Fsm->GetBoolParameter("IsEffectEnd"));
    EXPECT_LT(flame->Velocity.Length(), 0.39f);
    ASSERT_TRUE(Await([&] { return flame->Fsm->CurrentState().Name == "Linger"; }, 14));
    ASSERT_TRUE(Await([&] { return !flame || flame->IsDead; }, 14));
}

TEST_F(Shell, ABurnStrikesFlameStopsAtAWallHeadOnAndSlidesAlongItAtAGlance)
{
    ASSERT_TRUE(Start());
    for (const float yaw : {90.0f, 60.0f})
    {
        SCOPED_TRACE(yaw);
        const Ref<ShlBase> flame = ShlBase::CreateShl(Setup("burn_rush"), {}, Quat::Euler(0, yaw, 0), {}, Hero());
        ASSERT_TRUE(Await([&] { return flame->Fsm->GetBoolParameter("IsHitScr"); }, 30));
        support::RunFrames(1);
        // Head on, nothing of the speed is left. At 60 degrees the part of a speed of 0.4 that
        // runs along the wall is 0.4 * cos 60 = 0.2, above the bound.
        if (yaw == 90)
            EXPECT_LT(flame->Velocity.Length(), 0.01f);
        else
            EXPECT_GT(flame->Velocity.Length(), 0.1f);
        flame->Kill();
    }
}
} // namespace shell_test
