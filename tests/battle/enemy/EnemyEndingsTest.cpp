#include "battle/enemy/EnemyFixture.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/stage/TurnManager.h"

#include <set>

namespace enemy_endings_test
{
/// How an ordinary enemy leaves its feet and comes back to them, or dies.
class EnemyEndings : public EnemyFixture
{
protected:
    /// Runs until the condition holds, noting every act that the enemy's main flow runs meanwhile.
    [[nodiscard]] Outcome WatchActs(Ref<EnemyBase> enemy, const std::function<bool()>& condition)
    {
        return Watch([&] {
            if (const auto& act = enemy->ActionManager->CurrentAction)
                Acts.insert(std::string(engine::ClassOf(*act).Name));
            return condition();
        });
    }

    /// Runs until the enemy has played `frames` of its act `act`.
    [[nodiscard]] Outcome WatchInto(Ref<EnemyBase> enemy, std::string_view act, int frames)
    {
        int seen = 0;
        return WatchActs(enemy, [&] {
            const auto& current = enemy->ActionManager->CurrentAction;
            seen = current && engine::ClassOf(*current).Name == act ? seen + 1 : 0;
            return seen >= frames;
        });
    }

    std::set<std::string> Acts;
};

TEST_F(EnemyEndings, OneThatDiesOnItsFeetCollapsesStandingAndThenLeaves)
{
    ASSERT_TRUE(Meet({{.At = {0, 2}, .Hp = 1000, .FirstWait = 30}}));
    const Ref<EnemyBase> enemy = Enemy();
    enemy->OnDeadlyPoison();
    SetHpRatio(enemy, 0.001);
    ASSERT_TRUE(WatchInto(enemy, "EmActDieStand", 20)) << testing::PrintToString(Acts);
    Photo("enemy_dies_standing");

    ASSERT_TRUE(WatchActs(enemy, [&] { return enemy->Fsm->CurrentState().Name == "DieEnd"; })) << Describe();
    EXPECT_TRUE(Acts.contains("EmActDieStand")) << testing::PrintToString(Acts);
    EXPECT_TRUE(Acts.contains("EmActDropItem")) << testing::PrintToString(Acts);
    EXPECT_FALSE(Acts.contains("EmActDamageStandUp")) << testing::PrintToString(Acts);
}

TEST_F(EnemyEndings, OneThatIsFlungGetsBackOnItsFeetAndWaitsForItsTurn)
{
    ASSERT_TRUE(Meet({{.At = {-2, 0}, .FirstWait = 30}}, 50));
    const Ref<EnemyBase> enemy = Enemy();

    Flick({0, 1}, 150);
    ASSERT_TRUE(WatchInto(enemy, "EmActDamageStandUp", 12)) << testing::PrintToString(Acts);
    Photo("enemy_stands_up");
    ASSERT_TRUE(WatchActs(enemy, [&] { return enemy->Fsm->CurrentState().Name == "Footwork"; })) << Describe();
    EXPECT_FALSE(enemy->IsDead);
    EXPECT_FALSE(Acts.contains("ActGetUp")) << testing::PrintToString(Acts);
}

// Lying after a flight is not being down: only the get-up from 'Down_fw' clears that, and no blow leaves a flying
// enemy down or knocked down. A knock-down answers the hit that fills the gauge, so a knocked-down enemy is not flung.
TEST_F(EnemyEndings, OneThatStandsUpAfterAFlightIsNeitherDownNorKnockedDown)
{
    ASSERT_TRUE(Meet({{.At = {-2, 0}, .FirstWait = 30}}, 50));
    const Ref<EnemyBase> enemy = Enemy();
    enemy->SetKnockDownGaugeMax(1000);

    bool wasDown = false;
    const auto standsUp = [&] {
        const auto& act = enemy->ActionManager->CurrentAction;
        const bool isStandingUp = act && engine::ClassOf(*act).Name == "EmActDamageStandUp";
        wasDown = wasDown || (isStandingUp && (enemy->IsInDown || enemy->IsKnockDown));
        return isStandingUp;
    };
    Flick({0, 1}, 150);
    ASSERT_TRUE(WatchActs(enemy, standsUp)) << testing::PrintToString(Acts);
    ASSERT_TRUE(WatchActs(enemy, [&] { return !standsUp(); })) << Describe();
    EXPECT_FALSE(wasDown);
    EXPECT_FALSE(Acts.contains("ActDownBlown") || Acts.contains("ActDownDamage")) << testing::PrintToString(Acts);
    const int gauge = enemy->KnockDownGauge;
    EXPECT_GT(gauge, 0);

    // Back on its feet, it flinches from the next flick as any standing enemy does, and its gauge goes on filling.
    ASSERT_TRUE(Await([&] { return IsAwaitingFlick() && enemy->Fsm->CurrentState().Name == "Footwork"; }))
        << Describe();
    Acts.clear();
    const Vec3 way = enemy->Position - GameMain::Instance()->ActivePlayer()->Position;
    Flick({way.x, way.z}, 150);
    ASSERT_TRUE(WatchActs(enemy, [&] { return Acts.contains("ActShrink"); })) << testing::PrintToString(Acts);
    EXPECT_FALSE(Acts.contains("ActDownDamage")) << testing::PrintToString(Acts);
    EXPECT_GT(enemy->KnockDownGauge, gauge);
}

// A boss that a deadly poison fells as its own turn begins gives that turn up: the battle is won and left instead of
// waiting for a boss that will never act again.
TEST_F(EnemyEndings, ABossThatFallsInItsOwnTurnGivesItUpAndTheBattleEnds)
{
    ASSERT_TRUE(Meet({{.Model = "em023_01", .At = {0, 3}, .Hp = 100000, .FirstWait = 2, .Wait = 1, .IsBoss = true}}));
    const Ref<EnemyBase> boss = Enemy();
    boss->OnDeadlyPoison();
    SetHpRatio(boss, 0.001);
    ASSERT_TRUE(Watch([&] { return boss->IsDead; })) << Describe();
    EXPECT_EQ(TurnManager::Instance()->HeadUnit(), boss) << "the poison struck outside the boss's turn";
    EXPECT_TRUE(AwaitLeaving()) << Describe();
}
} // namespace enemy_endings_test
