/*
 * Runs small battles against an enemy's thunderball and poison clouds, checking whom a ball leaps
 * to and which cloud gives way when there are too many. The leap test plays whole turns and judges
 * by hero HP. The others create shells directly, with the enemy as owner, and read the shells' own
 * state, so they need a started battle first.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/shell/enemy/ShlRetentionBase.h"
#include "battle/shell/enemy/em012/ShlEm012Lightning.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/stage/StageCtrl.h"
#include "support/BattleFixture.h"

namespace caster_shell_test
{
class CasterShell : public support::BattleFixture
{
protected:
    // IsHurt compares against this value, so it holds just for heroes built through Member, which
    // start with exactly this HP.
    static constexpr int HeroHp = 900000;

    static support::BattlePlan::Hero Member(const char* model, Vec2 at)
    {
        return {.Model = model, .At = at, .Hp = HeroHp};
    }
    static bool IsHurt(int hero) { return BattleFixture::Hero(hero)->DamageCtrl->HP() < HeroHp; }
};

struct Leap
{
    const char* Name;
    Vec2 Second; ///< Where the second hero stands; the first stands in the ball's way.
    bool Reached;
};

class ThunderBallLeap : public CasterShell, public testing::WithParamInterface<Leap>
{
};

TEST_P(ThunderBallLeap, LeapsOnlyToAPlayerNearAndInFrontOfTheOneStruck)
{
    ASSERT_TRUE(Start({.Party = {Member("pl0001", {0, -2}), Member("pl0003", GetParam().Second)},
                       .Stages = {{.Enemies = {{.Model = "em012_04", .At = {0, 2}, .FirstWait = 1, .Wait = 1}}}}}));
    // Turns are passed until the first hero loses HP. The second hero is read once the next player
    // turn begins, which leaves a leap time to land.
    ASSERT_TRUE(Await([] {
        PassHeroTurn();
        return IsHurt(0);
    }));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(IsHurt(1), GetParam().Reached);
}

// The first hero stands at z -2 and the enemy at z 2, so the ball flies towards lower z. The
// second hero is 2.4 further on, 3.5 further on, or 2.6 to the side.
const Leap Leaps[] = {
    {"Behind", {0, -4.4f}, true},
    {"FarBehind", {0, -5.5f}, false},
    {"Beside", {2.6f, -2}, false},
};
INSTANTIATE_TEST_SUITE_P(, ThunderBallLeap, testing::ValuesIn(Leaps), [](const auto& info) { return info.param.Name; });

TEST_F(CasterShell, AChainStepKeepsALinkFromAnEarlierStruckPlayer)
{
    ASSERT_TRUE(Start({.Party = {Member("pl0001", {0, 0}), Member("pl0003", {4, 0}), Member("pl0007", {0, -2})}}));
    const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/thunderball_still.asset");
    const Ref<ShlEm012Thunderball> ball =
        ShlBase::CreateShl(setup, BattleFixture::Hero(0)->Position, {}, {}, Enemy()).As<ShlEm012Thunderball>();
    ASSERT_TRUE(ball);
    support::RunFrames(2);
    for (int struck : {0, 1})
    {
        ball->allHitList.push_back(BattleFixture::Hero(struck));
        ball->newHitList.push_back(BattleFixture::Hero(struck));
    }

    // The third hero is 2 in front of the first struck and 4.5 from the second, with a reach of 3.
    EXPECT_TRUE(ball->SetTargetList({0, 0, -1}, 3));
    ball->SetExclusiveList();
    // ElementsAre wants exactly this one entry, so neither struck hero may be in the list.
    EXPECT_THAT(ball->CollisionManager->ExclusiveList, testing::ElementsAre(BattleFixture::Hero(2)));
}
TEST_F(CasterShell, AThirteenthPoisonCloudSendsTheOldestToIdle)
{
    ASSERT_TRUE(Start({.Party = {Member("pl0001", {0, -4})}}));
    const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/poison_cloud.asset");
    std::vector<Ref<ShlRetentionBase>> clouds;
    for (int index = 0; index < 13; ++index)
    {
        clouds.push_back(ShlBase::CreateShl(setup, {index * 0.5f, 0, 3}, {}, {}, Enemy()).As<ShlRetentionBase>());
        // A frame between casts makes the clouds differ in age, with index 0 the oldest.
        support::RunFrames(1);
    }
    support::RunFrames(2);
    ASSERT_EQ(clouds.size(), 13u);
    EXPECT_TRUE(clouds[0]->IsIdling);
    EXPECT_TRUE(
        std::ranges::none_of(clouds.begin() + 1, clouds.end(), [](const auto& cloud) { return cloud->IsIdling; }));
}
} // namespace caster_shell_test
