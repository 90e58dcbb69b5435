/*
 * Drives flicks and raw pointer strokes through a running battle and checks what they launch, how
 * hard, in which direction, and what the launched hero does to allies and enemies. Each test
 * starts a battle, gives its input while the hero's flick is awaited, then lets frames run until
 * the turn changes or a fixed wait has passed. The flick tests share one battle set up before each
 * test; the push and smash tests place their own parties, since their outcome depends on who
 * stands in the line of flight.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "engine/input/Input.h"
#include "support/BattleFixture.h"

namespace flick_test
{
using LEVEL = PlayerBase::ATTACK_LEVEL;

class FlickTest : public support::BattleFixture
{
protected:
    static constexpr Vec2 Finger{540, 900};

    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a battle
    // that did not start.
    void SetUp() override { ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {5, 6}, .FirstWait = 99}}}}})); }
};

TEST_F(FlickTest, TheSpeedOfTheDragGivesTheLevel)
{
    // The first element spells out std::pair because a bare brace list gives nothing to deduce the
    // type from; the second converts to it.
    for (const auto& [pixelsPerFrame, level] : {std::pair{35.0f, LEVEL::LEVEL1}, {150.0f, LEVEL::LEVEL3}})
    {
        ASSERT_TRUE(AwaitPlayerTurn());
        Flick({1, 0}, pixelsPerFrame);
        ASSERT_TRUE(AwaitTurnChange());
        EXPECT_EQ(Hero()->InputAttackLevel, level);
    }
}

/// Two of one party, one flicked straight through the spot where the other stands: they push each other only while
/// the battle lets the party push.
class PartyPushTest : public support::BattleFixture, public testing::WithParamInterface<bool>
{
};

TEST_P(PartyPushTest, AFlickedHeroPassesThroughItsPartyUnlessItMayPush)
{
    ASSERT_TRUE(Start(
        {.Party = {{.At = {0, -5}}, {.At = {0, -2}}}, .Stages = {{.Enemies = {{.At = {6, 7}, .FirstWait = 99}}}}}));
    ASSERT_TRUE(AwaitPlayerTurn());
    // Copied before the flick, as the ally's later position is compared with it.
    const Vec3 standing = Hero(1)->Position;
    GameMain::Instance()->PushPlayer = GetParam();
    Flick({0, 1}, 150);
    ASSERT_TRUE(AwaitTurnChange());
    // One comparison covers both parameters: true demands that the ally has moved, false that it
    // has not.
    EXPECT_EQ(!support::IsNear(Hero(1)->Position, standing), GetParam()) << Describe();
}

INSTANTIATE_TEST_SUITE_P(, PartyPushTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "MayPush" : "PassesThrough"; });

TEST_F(FlickTest, ATapLaunchesNothing)
{
    const Vec3 before = Hero()->Position;
    engine::Input::PressPointer(Finger);
    support::RunFrames(3);
    engine::Input::ReleasePointer(Finger);
    // The wait gives a wrongly launched hero time to leave its place before the position is
    // compared.
    support::RunFrames(60);
    EXPECT_TRUE(IsAwaitingFlick());
    EXPECT_TRUE(support::IsNear(Hero()->Position, before));
}

TEST_F(FlickTest, AHeldFingerMayWanderBeforeItsStrokeAims)
{
    Vec2 finger = Finger;
    // Captures the finger by reference, so each stroke continues from where the last one ended and
    // the release uses the final position.
    const auto move = [&](Vec2 step, int frames) {
        for (int i = 0; i < frames; ++i)
        {
            engine::Input::MovePointer(finger += step);
            support::RunFrames();
        }
    };
    engine::Input::PressPointer(finger);
    move({}, 40);
    // A slow drift of 60 steps of 3, 180 pixels in all, which must neither launch nor bend the
    // later aim.
    move({0, 3}, 60);
    move({}, 40);
    EXPECT_TRUE(IsAwaitingFlick());

    move({-70, 0}, 5);
    engine::Input::ReleasePointer(finger);
    ASSERT_TRUE(Await([] { return !IsAwaitingFlick(); }, 30));
    // Measured from the press, the stroke would be (-350, 180), or about (-0.89, 0.46) normalised,
    // well outside the tolerance. Only the last leftward movement may set the direction.
    EXPECT_TRUE(support::IsNear(Hero()->FlickDir, {-1, 0, 0}, 0.1f));
}

/// Strokes as long as a 75-pixel flick across a window 540 wide: 150 of the screen's 1080, 0.355 inch at its 423 dots.
/// The finger's fastest step in a frame must pass 0.07 inch while the touch is fresh, 0.1 once it has rested three
/// frames, and three times as much when the touch began over the skill buttons in the bottom fifth.
TEST_F(FlickTest, AShortStrokeLaunchesOnlyWhenItsFastestStepPassesItsModesThreshold)
{
    constexpr float Length = 150;
    struct Stroke
    {
        const char* Name;
        float FromY;
        int RestFrames;
        int Frames;
        bool Launches;
    };
    // Steps within a stroke are equal, so the fastest is the length divided by the frames. Each
    // pair of rows brackets one threshold from both sides.
    const Stroke strokes[] = {
        {"fresh, over 5 frames: 0.071 a frame", 900, 0, 5, true},
        {"fresh, over 6 frames: 0.059", 900, 0, 6, false},
        {"after a rest, over 3 frames: 0.118 against 0.1", 900, 4, 3, true},
        {"after a rest, over 4 frames: 0.089", 900, 4, 4, false},
        {"from the bottom fifth, in 1 frame: 0.355 against 0.21", 300, 0, 1, true},
        {"from the bottom fifth, over 2 frames: 0.177", 300, 0, 2, false},
    };
    for (const Stroke& stroke : strokes)
    {
        SCOPED_TRACE(stroke.Name);
        ASSERT_TRUE(AwaitPlayerTurn());
        const Vec2 from{540, stroke.FromY};
        engine::Input::PressPointer(from);
        // The press gets at least one frame of its own, so that the first move counts as a step
        // away from it.
        support::RunFrames(1 + stroke.RestFrames);
        for (int frame = 1; frame <= stroke.Frames; ++frame)
        {
            // Computed from the start, not accumulated, so the last frame lands exactly on the
            // release point and letting go adds no further step.
            engine::Input::MovePointer(from + Vec2{0, Length * static_cast<float>(frame) / stroke.Frames});
            support::RunFrames();
        }
        engine::Input::ReleasePointer(from + Vec2{0, Length});
        support::RunFrames();
        if (stroke.Launches)
        {
            ASSERT_TRUE(AwaitTurnChange());
            // A launched stroke spends the turn, so the next round waits for a new one; a refused
            // stroke leaves the hero still waiting.
            continue;
        }
        support::RunFrames(60);
        EXPECT_TRUE(IsAwaitingFlick()) << Describe();
    }
}

class SmashTest : public support::BattleFixture
{
};

TEST_F(SmashTest, AlliesBatAnEnemyOnAndTheThirdSlowsTheBattle)
{
    // The party stands along the enemy's path: the flicked hero knocks it up to (-3, 3), the first
    // ally sends it right to (2, 3), and the second sends it back down towards (2, -2).
    ASSERT_TRUE(Start({.Party = {{.At = {-3, -5}}, {.At = {-3, 3}}, {.At = {2, 3}}, {.At = {2, -2}}},
                       .Stages = {{.Enemies = {{.At = {-3, -2.5f}}}}}}));
    const std::array<Vec3, 2> passes{Vec3::Right, -Vec3::Forward};
    // Starts at 1 because hero 0 is the one flicked; the last ally needs no forced direction, as
    // nobody stands after it.
    for (int ally = 1; ally <= std::ssize(passes); ++ally)
    {
        Hero(ally)->UseForceSmashDir = true;
        Hero(ally)->ForceSmashDir = passes[ally - 1];
    }
    Flick({0, 1}, 150);

    // Indexed by the enemy's smash count, 0 to 3. Each slot starts at the normal rate of 1 and
    // keeps the lowest rate seen at that count.
    std::array<float, 4> slowestRate{1, 1, 1, 1};
    // The condition also does the sampling, because the slowdown is over by the time the turn
    // ends.
    ASSERT_TRUE(Await([&] {
        float& slowest = slowestRate.at(Enemy()->SmashHitCount);
        slowest = std::min(slowest, MasterDeltaTime::Instance()->GetDeltaTime(MasterDeltaTime::TYPE::SMASH));
        return !Hero()->IsMyTurn;
    }));
    EXPECT_EQ(GameMain::Instance()->SmashCount, 3);
    EXPECT_EQ(slowestRate[1], 1);
    EXPECT_LT(slowestRate[3], 0.5f);
    EXPECT_EQ(MasterDeltaTime::Instance()->GetDeltaTime(MasterDeltaTime::TYPE::SMASH), 1);
}

/// An enemy batted on by allies, as above, is stunned by the third smash unless it is heavy enough to shrug it off.
class ThirdSmashStunTest : public support::BattleFixture,
                           public testing::WithParamInterface<std::pair<const char*, bool>>
{
};

TEST_P(ThirdSmashStunTest, TheThirdSmashStunsAllButTheGiants)
{
    const auto& [model, stuns] = GetParam();
    ASSERT_TRUE(Start({.Party = {{.At = {-3, -5}}, {.At = {-3, 3}}, {.At = {2, 3}}, {.At = {2, -2}}},
                       .Stages = {{.Enemies = {{.Model = model, .At = {-3, -2.5f}}}}}}));
    const std::array<Vec3, 2> passes{Vec3::Right, -Vec3::Forward};
    for (int ally = 1; ally <= std::ssize(passes); ++ally)
    {
        Hero(ally)->UseForceSmashDir = true;
        Hero(ally)->ForceSmashDir = passes[ally - 1];
    }
    // A giant takes more than one blow to be sent flying; here the first one does it, as a goblin's does.
    Enemy()->DamageCtrl->BlownMax = std::min(Enemy()->DamageCtrl->BlownMax, 100.0f);
    Flick({0, 1}, 150);

    // Latched during the turn, so a stun that wears off before the turn ends still counts.
    bool stunned = false;
    ASSERT_TRUE(Await([&] {
        stunned = stunned || Enemy()->IsStun();
        return !Hero()->IsMyTurn;
    }));
    // Checked first, since an enemy that was never smashed three times would pass the unstunned
    // cases without proving anything.
    ASSERT_EQ(GameMain::Instance()->SmashCount, 3) << model;
    EXPECT_EQ(stunned, stuns) << model;
}

INSTANTIATE_TEST_SUITE_P(, ThirdSmashStunTest,
                         testing::Values(std::pair{"em001_01", true}, std::pair{"em038_01", false},
                                         std::pair{"em002_01", false}),
                         [](const auto& info) { return std::string(info.param.first); });
} // namespace flick_test
