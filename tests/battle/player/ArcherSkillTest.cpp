/*
 * Fires the archer's skills, and one skill of another job, and checks how the shots fly, what they
 * hit and how the hits are marked. Shoot fills the mana, presses the skill button and flicks;
 * Shells then gives the living player shells. Most tests keep a Ref to a shell and poll it every
 * frame, collecting states, HP drops or times in locals that the lambda captures, and judge them
 * after the wait.
 */
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/shell/arrow/ShlArchArrow.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>

namespace archer_skill_test
{
class ArcherSkillTest : public support::BattleFixture
{
protected:
    static constexpr const char* Archer = "pl0011";

    /// Chooses the first skill by touch and flicks it off.
    static Outcome Shoot(Vec2 direction)
    {
        // Filled first, so that a lack of mana cannot keep the skill from being chosen.
        Hero()->RecoveryMana(Hero()->ManaMax);
        // Gives the battle two frames to take in the new mana before the button is pressed.
        support::RunFrames(2);
        if (!Press("Skill0"))
            return testing::AssertionFailure() << "no skill button";
        support::RunFrames(20);
        Flick(direction);
        return testing::AssertionSuccess();
    }

    static std::vector<Ref<ShlBase>> Shells()
    {
        std::vector<Ref<ShlBase>> shells;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            // The cast leaves an empty Ref for units of another type. Dead shells may still be in
            // the unit list and are left out.
            if (const Ref<ShlBase> shell = unit.As<ShlBase>(); shell && !shell->IsDead)
                shells.push_back(shell);
        }
        return shells;
    }
};

TEST_F(ArcherSkillTest, AShotGlancesOffTwoWallsAndStopsAtTheThird)
{
    ASSERT_TRUE(Start(
        {.Party = {{.Model = Archer, .At = {0, -3}, .Skills = {60001}}}, .Stages = {{.Enemies = {{.At = {0, 6}}}}}}));
    ASSERT_TRUE(Shoot({1, 0}));
    ASSERT_TRUE(Await([] { return !Shells().empty(); }, 60));
    const Ref<ShlBase> arrow = Shells().front();
    ASSERT_TRUE(arrow->CurrentAct());
    // The act's first integer is the number of rebounds allowed, matching the two counted below.
    EXPECT_EQ(arrow->CurrentAct()->ActParam->int0, 2);
    // Copied now, because the act and its parameters may no longer be there when the flight is
    // over.
    const float flightTimeout = arrow->CurrentAct()->ActParam->Timeout;
    // The listener holds a share of the flag, so the flag lives as long as either the listener or
    // the test needs it.
    const auto leftOnLimit = std::make_shared<bool>(false);
    arrow->Fsm->AddListenerOnLeaveState(arrow.Get(), [leftOnLimit](Ref<SorvaneLibrary::Fsm> fsm) {
        // Read at the moment the flight state is left, which tells why it ended. Leaving other
        // states does not touch the flag.
        if (fsm->CurrentState().Name == "Fly")
            *leftOnLimit = fsm->GetBoolParameter("IsLimit");
    });

    int rebounds = 0;
    int knocks = 0;
    bool wasKnocking = false;
    float heading = 1;
    std::string lastState;
    ASSERT_TRUE(Await([&] {
        // The product is negative only when the arrow flies against the last known heading. With
        // heading 1, a velocity of -0.3 counts one rebound and makes the heading -1; a velocity of
        // 0 changes nothing.
        if (arrow->Velocity.x * heading < 0)
        {
            heading = -heading;
            ++rebounds;
        }
        const bool knocking = AudioSystem::Instance()->IsPlaying("hit_arrow_wall_01");
        // Adds one only in the frame in which the sound starts, so a sound that plays on for ten
        // frames still counts as one knock.
        knocks += knocking && !wasKnocking;
        wasKnocking = knocking;
        // Noted every frame, as the arrow's state may be out of reach once the wait has ended.
        lastState = arrow->Fsm->CurrentState().Name;
        return arrow->IsDead || lastState == "Die";
    }));
    EXPECT_EQ(rebounds, 2);
    EXPECT_EQ(knocks, 2);
    // The third wall raised "IsLimit": it ended there, long before its flight's time ran out.
    EXPECT_EQ(lastState, "Die");
    EXPECT_TRUE(*leftOnLimit);
    EXPECT_LT(arrow->ElapsedTime, flightTimeout / 2);
    // The shot flew east and west along z -3, far from the enemy at z 6, so no HP may be lost.
    EXPECT_EQ(Enemy()->DamageCtrl->HPRatio(), 1);
}

// The archer's flick shoots from afar too, but only the arrows of its skills count as arrows: the golem's knock-down
// gauge, the flyers' falls and the ranged defence all read the flag that the damage formula makes of a hit.
TEST_F(ArcherSkillTest, OnlyTheArrowsOfItsSkillsHitAsArrows)
{
    ASSERT_TRUE(Start(
        {.Party = {{.Model = Archer, .At = {0, -3}, .Skills = {60001}}}, .Stages = {{.Enemies = {{.At = {0, 1}}}}}}));
    std::vector<bool> asArrows;
    float lastHp = 1;
    // Notes the arrow flag of the latest hit whenever the HP ratio has dropped since the last
    // call. It has to run every frame, or a later hit could overwrite the flag before it is read.
    const auto noteHits = [&] {
        const Ref<::DamageCtrl> damage = Enemy()->DamageCtrl;
        if (damage->HPRatio() < lastHp)
            asArrows.push_back(damage->isArrowDamage);
        lastHp = damage->HPRatio();
    };

    ASSERT_TRUE(AwaitPlayerTurn());
    Flick({0, 1});
    // The comma runs noteHits first and then gives the right-hand side as the result. The wait
    // goes on until the next flick is possible, so that later hits of this turn are noted too.
    ASSERT_TRUE(Await([&] { return noteHits(), !asArrows.empty() && IsAwaitingFlick(); }));
    EXPECT_THAT(asArrows, testing::Each(false)) << "the flick's shot";

    // Only the flags are cleared. The last HP ratio stays, so damage from the flick is not counted
    // again for the skill.
    asArrows.clear();
    ASSERT_TRUE(Shoot({0, 1}));
    // Each also matches an empty list, so waiting for at least one hit is what gives the check
    // below its meaning.
    ASSERT_TRUE(Await([&] { return noteHits(), !asArrows.empty(); }));
    EXPECT_THAT(asArrows, testing::Each(true)) << "the skill's arrow";
}

// Reaching from afar makes no arrow of a hit: the magician's laser is a long-range skill, and no hit of it counts as
// one, so the ranged defence and the arrow bonuses are left to the archer.
TEST_F(ArcherSkillTest, AnotherJobsLongRangeSkillHitsAsNoArrow)
{
    constexpr const char* Magician = "pl0007";
    constexpr int Laser = 40011;
    ASSERT_TRUE(Start(
        {.Party = {{.Model = Magician, .At = {0, -3}, .Skills = {Laser}}}, .Stages = {{.Enemies = {{.At = {0, 1}}}}}}));
    std::vector<bool> asArrows;
    float lastHp = 1;
    ASSERT_TRUE(AwaitPlayerTurn());
    ASSERT_TRUE(Shoot({0, 1}));
    ASSERT_TRUE(Await([&] {
        const Ref<::DamageCtrl> damage = Enemy()->DamageCtrl;
        if (damage->HPRatio() < lastHp)
            asArrows.push_back(damage->isArrowDamage);
        lastHp = damage->HPRatio();
        return !asArrows.empty();
    }));
    EXPECT_THAT(asArrows, testing::Each(false));
}

TEST_F(ArcherSkillTest, ALobbedArrowFliesOverABystanderAndComesDownOnItsTargetAfterTwoSeconds)
{
    // The bystander at z -1.5 stands on the straight line from the archer at z -4 to the target at
    // z 1, where a flat shot would meet it.
    ASSERT_TRUE(Start({.Party = {{.Model = Archer, .At = {0, -4}, .Skills = {60041}}},
                       .Stages = {{.Enemies = {{.At = {0, 1}}, {.At = {0, -1.5f}}}}}}));
    Hero()->AngleAssist = true;
    ASSERT_TRUE(Shoot({0, 1}));
    ASSERT_TRUE(Await([] { return !Shells().empty(); }, 60));
    const Ref<ShlBase> arrow = Shells().front();
    float landedAt = 0;
    ASSERT_TRUE(Await([&] {
        // Stored before the HP is looked at, so after the wait it holds the arrow's age in the
        // frame of the hit.
        landedAt = arrow->ElapsedTime;
        return Enemy(0)->DamageCtrl->HPRatio() < 1;
    }));
    // The age counts 60 to the second, so 120 is two seconds and anything from 105 to 135 passes.
    EXPECT_NEAR(landedAt / 60, 2, 0.25f);
    EXPECT_EQ(Enemy(1)->DamageCtrl->HPRatio(), 1);
    // The arrow may outlast its hit. The bystander is checked again after its end, so that a late
    // hit is noticed too.
    ASSERT_TRUE(Await([&] { return !arrow || arrow->IsDead; }, 60));
    EXPECT_EQ(Enemy(1)->DamageCtrl->HPRatio(), 1);
}

TEST_F(ArcherSkillTest, ChouDoKyuusArrowGoesThroughALineOfEnemiesShakingTheScreenAtEachHit)
{
    // The line stands south of the middle, so that neither enemy is thrown into the north wall or onto the other.
    ASSERT_TRUE(Start({.Party = {{.Model = Archer, .At = {0, -5.5f}, .Skills = {60021}}},
                       .Stages = {{.Enemies = {{.At = {0, -1.5f}}, {.At = {0, 2.5f}}}}}}));
    ASSERT_TRUE(Shoot({0, 1}));
    int shakes = 0;
    int hits = 0;
    float lastTimer = 0;
    std::array<float, 2> lastHp{1, 1};
    ASSERT_TRUE(Await(
        [&] {
            // Stays 0 when no matching quake is running, which is also how the end of a shake
            // shows.
            float timer = 0;
            for (const Shared<QuakeWork>& quake : CameraCtrl::Instance()->QuakeWorkList)
            {
                // Picks out the shake that belongs to a hit by its channel and its height, so that
                // other quakes in the list are not counted.
                if (quake->channel == QuakeWork::QUAKE_CHANNEL::HIT && quake->eqOfs.y == 0.3f)
                    timer = quake->eqTimer;
            }
            // A timer that rises means a new shake: from 0 to 10 adds one, from 10 to 9 adds none.
            shakes += timer > lastTimer;
            lastTimer = timer;
            for (size_t index = 0; index < lastHp.size(); ++index)
            {
                const float hp = Enemy(static_cast<int>(index))->DamageCtrl->HPRatio();
                hits += hp < lastHp[index];
                lastHp[index] = hp;
            }
            // Waits for both enemies to be hit and for the last shake to run out, so that a hit
            // just before the end is still matched with its shake.
            return lastHp[0] < 1 && lastHp[1] < 1 && timer == 0;
        },
        600));
    // Both enemies in the line were struck, and no hit went without its own shake.
    EXPECT_GE(shakes, 2);
    EXPECT_EQ(shakes, hits);
}

TEST_F(ArcherSkillTest, BlackRainsDashHurtsNobodyAndItsLeapSlowsAllButTheArcherAndItsShells)
{
    ASSERT_TRUE(Start({.Party = {{.Model = Archer, .At = {0, -3}, .Skills = {60171}}, {.At = {4, -5}}},
                       .Stages = {{.Enemies = {{.At = {0, 0}}}}}}));
    ASSERT_TRUE(Shoot({0, 1}));
    // The target is set during the skill, so the state alone is not enough to go on.
    ASSERT_TRUE(Await([] { return Hero()->Fsm->CurrentState().Name == "ExecuteSkill" && Hero()->TargetUnit(); }, 120));
    // The second hero serves as the sign that the slowdown has begun, as it neither fires nor is
    // hit.
    ASSERT_TRUE(Await([] { return Hero(1)->DeltaTimeCtrl->GetDeltaTimeRate() < 1; }, 120));
    // The units that moved before the archer in that frame take their new pace in the next.
    support::RunFrames(1);
    EXPECT_EQ(Hero()->TargetUnit(), Ref<UnitBase>(Enemy()));
    EXPECT_FLOAT_EQ(Enemy()->DeltaTimeCtrl->GetDeltaTimeRate(), 0.25f);
    EXPECT_FLOAT_EQ(Hero(1)->DeltaTimeCtrl->GetDeltaTimeRate(), 0.25f);
    EXPECT_FLOAT_EQ(Hero()->DeltaTimeCtrl->GetDeltaTimeRate(), 1);
    // The rain has not fallen yet, and the dash struck nobody.
    EXPECT_EQ(Enemy()->DamageCtrl->HPRatio(), 1);
    for (const Ref<ShlBase>& shell : Shells())
        EXPECT_FLOAT_EQ(shell->DeltaTimeCtrl->GetDeltaTimeRate(), 1);
    // The damage has to come after the checks above, from the rain and not from the dash.
    ASSERT_TRUE(Await([] { return Enemy()->DamageCtrl->HPRatio() < 1; }, 300));
}

TEST_F(ArcherSkillTest, BurstRainsRowsPassSmallFlyersAndBurstOnTheFirstUnitOnTheGround)
{
    // The centre arrow of each row flies over the small flyer and bursts on the burning enemy behind it.
    ASSERT_TRUE(Start({.Party = {{.Model = Archer, .At = {0, -3}, .Skills = {60161}}},
                       .Stages = {{.Enemies = {{.At = {0, 0}}, {.At = {0, 5}}}}}}));
    // Makes the nearer enemy count as airborne. It stays in the line of fire, so only its land
    // type can let the arrows pass.
    Enemy(0)->SetLandType(ActionParam::LAND_TYPE::AIR);
    ASSERT_TRUE(Shoot({0, 1}));
    std::vector<Ref<ShlBase>> fired;
    std::set<std::string> states;
    ASSERT_TRUE(Await(
        [&] {
            // Set on fire again every frame, so that it is still burning whenever a row arrives.
            Enemy(1)->OnBurning();
            for (const Ref<ShlBase>& shell : Shells())
            {
                // A shell is seen in many frames but goes into the list once, so the size of the
                // list is the number of arrows fired.
                if (std::ranges::find(fired, shell) == fired.end())
                    fired.push_back(shell);
                // The insert succeeds only the first time a state is seen, which limits the photo
                // to the first burst.
                if (states.insert(shell->Fsm->CurrentState().Name).second &&
                    shell->Fsm->CurrentState().Name == "BurnBurst")
                    Photo("BurstRainBurst");
            }
            // No shells are out before the first shot either, so the wait may end only after some
            // have been fired.
            return !fired.empty() && Shells().empty();
        },
        300));
    // Two rows of four steps: the centre and then three pairs further out.
    EXPECT_EQ(fired.size(), 14u);
    EXPECT_TRUE(states.contains("BurnBurst"));
    // The target was burning throughout, so the plain burst must not have been chosen for any
    // arrow.
    EXPECT_FALSE(states.contains("Burst"));
    EXPECT_EQ(Enemy(0)->DamageCtrl->HPRatio(), 1);
    EXPECT_LT(Enemy(1)->DamageCtrl->HPRatio(), 1);
}
TEST_F(ArcherSkillTest, ChouDoKyuusArrowStrikesEachEnemyOnceAndTheLegendaryOneLodgesInTheWall)
{
    ASSERT_TRUE(Start({.Party = {{.Model = Archer, .At = {0, -4}, .Skills = {60021}}},
                       .Stages = {{.Enemies = {{.At = {0, 0}}, {.At = {0.5f, 3}}}}}}));
    // Puts the skill's own id in the last passive slot before the shot. With it the arrow is
    // expected to end in the state "Lodged".
    Hero()->PassiveId.back() = 60021;
    ASSERT_TRUE(Shoot({0, 1}));
    int hits[2] = {};
    float hp[2] = {1, 1};
    Ref<ShlBase> arrow;
    ASSERT_TRUE(Await(
        [&] {
            for (int index = 0; index < 2; ++index)
            {
                const float now = Enemy(index)->DamageCtrl->HPRatio();
                // Adds one for each frame in which the HP fell, so an arrow that hit again while
                // passing through would give more than 1.
                hits[index] += now < hp[index];
                hp[index] = now;
            }
            for (const Ref<ShlBase>& shell : Shells())
                arrow = shell;
            return arrow && arrow->Fsm->CurrentState().Name == "Lodged";
        },
        400));
    EXPECT_EQ(hits[0], 1);
    EXPECT_EQ(hits[1], 1);
    support::RunFrames(3);
    Photo("ChouDoKyuuLodged");
    EXPECT_EQ(arrow->Velocity, Vec3::Zero);
    // Beyond both enemies, the farther of which started at z 3, so the arrow went through them
    // before it stopped.
    EXPECT_GT(arrow->Position.z, 5);
}
TEST_F(ArcherSkillTest, SpiralShocksRopeArrowPullsTheEnemiesAroundItsTargetIn)
{
    ASSERT_TRUE(Start({.Party = {{.Model = Archer, .At = {0, -4}, .Skills = {60071}}},
                       .Stages = {{.Enemies = {{.At = {0, 2}}, {.At = {3, 3}}, {.At = {-5, 6}}}}}}));
    // Copies of the places before the shot, since the enemies themselves will be moved.
    const Vec3 near = Enemy(1)->Position;
    const Vec3 far = Enemy(2)->Position;
    ASSERT_TRUE(Shoot({0, 1}));
    ASSERT_TRUE(Await([] { return !Shells().empty(); }, 60));
    support::RunFrames(4);
    Photo("SpiralShockFlight");
    ASSERT_TRUE(Await([] { return Enemy(0)->DamageCtrl->HPRatio() < 1; }, 120));
    // Leaves the pull 40 frames to work before the distances are measured.
    support::RunFrames(40);
    Photo("SpiralShockBind");
    // The one within reach of the bind comes closer to the target; the one beyond it stays.
    EXPECT_LT(engine::Distance(Enemy(1)->Position, Enemy(0)->Position),
              engine::Distance(near, Enemy(0)->Position) - 0.3f);
    EXPECT_LT(engine::Distance(Enemy(2)->Position, far), 0.01f);
}

TEST_F(ArcherSkillTest, ThunderBreaksBoltHoldsOnTheBowForASecondBeforeItRises)
{
    ASSERT_TRUE(Start(
        {.Party = {{.Model = Archer, .At = {0, -4}, .Skills = {60101}}}, .Stages = {{.Enemies = {{.At = {0, 4}}}}}}));
    ASSERT_TRUE(Shoot({0, 1}));
    Ref<ShlArchArrow> bolt;
    ASSERT_TRUE(Await(
        [&] {
            for (const Ref<ShlBase>& shell : Shells())
                bolt = bolt ? bolt : shell.As<ShlArchArrow>();
            return bool(bolt);
        },
        180));
    // The place where the bolt was first seen, against which its first movement is measured.
    const Vec3 start = bolt->WorldPos;
    float risenAt = 0;
    ASSERT_TRUE(Await(
        [&] {
            // Updated before the test for movement, so it ends as the bolt's age in the frame in
            // which it left its place.
            risenAt = bolt->ElapsedTime;
            return engine::Distance(bolt->WorldPos, start) > 0.01f;
        },
        120));
    // With 60 to the second, the bolt may set off at an age between 54 and 66.
    EXPECT_NEAR(risenAt / 60, 1, 0.1f);
}
} // namespace archer_skill_test
