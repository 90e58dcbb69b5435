/*
 * Checks the soul break mark from its wait through its strikes to its end, the check shell that is
 * thrown for it, and what a guest makes of the host's messages. Instead of playing the throw, the
 * tests write the shell's own fields: StickCharacter and Shoot make the mark hold an enemy, and
 * ToAttack then lets it strike. Frames must run between these steps, since the mark acts on them
 * in its own updates.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/shell/fencer/ShlSoulBreak.h"
#include "battle/shell/framework/ShlSetup.h"
#include "net/multi/sync/SkillMessages.h"
#include "support/BattleFixture.h"

#include <climits>

namespace soul_break_test
{
class SoulBreak : public support::BattleFixture
{
protected:
    // Each call starts a new battle, so a loop over cases meets an enemy at full health every
    // time. One frame runs before the mark is handed out, ahead of the test's writes to it. The
    // result is empty if the asset holds another type of shell, so callers assert it first.
    Ref<ShlSoulBreak> Mark(const std::string& asset = "soul_break_mark")
    {
        EXPECT_TRUE(Start({}));
        const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/" + asset + ".asset");
        const Ref<ShlSoulBreak> mark = ShlBase::CreateShl(setup, {}, Quat::Identity, {}, Hero()).As<ShlSoulBreak>();
        support::RunFrames(1);
        return mark;
    }

    static int64_t Loss() { return Enemy()->DamageCtrl->HPMax() - Enemy()->DamageCtrl->HP(); }

    static const std::vector<Ref<UnitBase>>& Exclusive() { return Hero()->CollisionManager->ExclusiveList; }
};

TEST_F(SoulBreak, TheMarkedEnemyIsTheOnlyTargetUntilItDiesAndThenTheMarkGoes)
{
    const Ref<ShlSoulBreak> mark = Mark();
    ASSERT_TRUE(mark);
    support::RunFrames(3);
    EXPECT_EQ(mark->Rno, ShlSoulBreak::RNO::INIT) << "nothing holds before the check has hit";
    EXPECT_TRUE(Exclusive().empty());

    mark->StickCharacter = Enemy();
    mark->Shoot = true;
    support::RunFrames(2);
    EXPECT_EQ(mark->Rno, ShlSoulBreak::RNO::MOVE);
    ASSERT_EQ(Exclusive().size(), 1u);
    EXPECT_EQ(Exclusive().front(), Ref<UnitBase>(Enemy()));
    EXPECT_EQ(mark->MsgSoulBreakSync->StickCharacterUID, Enemy()->UID);

    // The flag is set without any damage, so the mark has to notice the death by itself.
    Enemy()->IsDead = true;
    support::RunFrames(2);
    EXPECT_EQ(mark->Rno, ShlSoulBreak::RNO::END);
    EXPECT_TRUE(!mark || mark->IsDead);
}

TEST_F(SoulBreak, TheStrikeComesOnceForEveryCountedHitUpToTwentyAndEndsTheMark)
{
    const std::pair<int, int> cases[] = {
        // Hits counted while the mark waited, and the frames the strikes take at least: five between two.
        {25, 19 * 5},
        {1, 0},
    };
    for (const auto& [counted, frames] : cases)
    {
        SCOPED_TRACE(counted);
        const Ref<ShlSoulBreak> mark = Mark("soul_break");
        ASSERT_TRUE(mark);
        mark->StickCharacter = Enemy();
        mark->Shoot = true;
        support::RunFrames(3);
        EXPECT_EQ(mark->HitCount, 1) << "the mark itself counts once";
        // The count has to be in place before ToAttack, because the strike reads it as it begins.
        // 25 is cut to 20 strikes with 19 gaps of 5 frames, 95 in all; a single strike has no gap.
        mark->HitCount = counted;
        mark->ToAttack = true;
        int took = 0;
        // The comma counts this check and then yields the condition, so took grows by one each
        // time the wait looks.
        ASSERT_TRUE(Await([&] { return ++took, !mark || mark->IsDead; }, 400));
        EXPECT_GE(took, frames);
        EXPECT_LT(took, frames + 30);
        EXPECT_GT(Loss(), 0);
    }
}

// The strike act takes its count on its first frame and strikes on the next, one step a frame.
TEST_F(SoulBreak, TheFirstStrikeFollowsTheFrameOnWhichTheStrikeBegins)
{
    const Ref<ShlSoulBreak> mark = Mark("soul_break");
    ASSERT_TRUE(mark);
    mark->StickCharacter = Enemy();
    mark->Shoot = true;
    support::RunFrames(3);
    // Holding the old act keeps it alive, so a new act cannot come to lie at its address and be
    // taken for it in the comparison below.
    const Shared<ShlActBase> waiting = mark->CurrentAct();
    mark->ToAttack = true;
    ASSERT_TRUE(Await([&] { return mark->CurrentAct() != waiting; }, 30));
    EXPECT_FALSE(mark->CollisionManager->CollisionSequence) << "no strike on the frame that counts the hits";
    support::RunFrames(1);
    EXPECT_TRUE(mark->CollisionManager->CollisionSequence) << "the strike comes on the next frame";
}

TEST_F(SoulBreak, TheCheckSettlesToItsSpeedAndShowsItsFirstTouchUnlessGuarded)
{
    ASSERT_TRUE(Start({}));
    const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/soul_break_check.asset");
    const Ref<ShlSoulBreakCheck> check =
        ShlBase::CreateShl(setup, Hero()->Position, Quat::Euler(0, 90, 0), {}, Hero()).As<ShlSoulBreakCheck>();
    ASSERT_TRUE(check);
    support::RunFrames(20);
    ASSERT_TRUE(check);
    EXPECT_NEAR(check->Velocity.Length(), 0.4f, 1e-4f);
    // Both vectors have length 1, so their difference is near zero only if the check flies the way
    // it faces.
    EXPECT_NEAR((check->Velocity.Normalized() - check->Rotation * Vec3::Forward).Length(), 0, 1e-4f);

    const std::pair<bool, bool> cases[] = {
        // Whether the throw was guarded first, and whether its first touch shows.
        {true, false},
        {false, true},
    };
    for (const auto& [guarded, shows] : cases)
    {
        // One check shell serves both cases; without this reset, the first case's guard or effect
        // could decide the second.
        check->IsVfxSet = check->IsGuarded = false;
        check->Vfx02 = nullptr;
        HitInfo mine;
        HitInfo other;
        mine.Unit = check;
        other.Unit = Enemy();
        if (guarded)
            check->OnGuarded(mine, other);
        check->OnAttackResult(mine, other);
        EXPECT_EQ(static_cast<bool>(check->Vfx02), shows) << guarded;
    }
}

TEST_F(SoulBreak, AGuestTakesTheHostsMarkWithoutTrustingItsCountOrItsController)
{
    const Ref<ShlSoulBreak> mark = Mark();
    ASSERT_TRUE(mark);
    GameMain& game = *GameMain::Instance();
    game.IsMulti = true;
    game.IsMaster = false;

    // A peer's count can be anything, and this guest's controller may be gone already.
    mark->ShlSkillCtrlSoulBreak = nullptr;
    // This is the mark's own channel: the test fills it in as the host would, sends it, and raises
    // the event on which the mark takes it.
    MsgSoulBreakSync& channel = *mark->MsgSoulBreakSync;
    const std::pair<int, size_t> cases[] = {
        // The host's count, and the marks redrawn for it: those at or above the cap draw none.
        {INT_MAX, 0},
        {-5, 0},
        {2, 2},
    };
    for (const auto& [count, marks] : cases)
    {
        SCOPED_TRACE(count);
        // Emptied each round, so that the mark has to find the enemy again from the UID alone.
        mark->StickCharacter = nullptr;
        channel.StickCharacterUID = Enemy()->UID;
        channel.HitCount = count;
        channel.send(true);
        mark->RecvUnitTurnSync.Raise();
        EXPECT_EQ(mark->StickCharacter, Enemy());
        // The count is kept just as it came, even INT_MAX or -5; it is the drawing of marks that
        // is bounded.
        EXPECT_EQ(mark->HitCount, count);
        EXPECT_EQ(mark->SoulBreakVfxList.size(), marks);
        // Still one entry after three messages: taking the same enemy again must not list it
        // twice.
        EXPECT_EQ(Exclusive().size(), 1u);
    }

    // The host's word that the mark is over ends it here too.
    channel.StickCharacterUID = 0;
    channel.HitCount = 0;
    channel.send(true);
    mark->RecvUnitTurnSync.Raise();
    game.IsMulti = false;
    EXPECT_TRUE(mark->IsDead);
    EXPECT_TRUE(mark->SoulBreakVfxList.empty());
}
} // namespace soul_break_test
