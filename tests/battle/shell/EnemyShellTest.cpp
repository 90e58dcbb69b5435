/*
 * Casts shells from test assets and follows them frame by frame: their hits, their end and the
 * effects they play. Each is cast from the first hero's position with that hero as owner, and a
 * yaw turns it. A held Ref tests false once its shell is gone, which serves as the signal for
 * removal. The effect tests compare the effect count with one taken before the cast.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSetup.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

namespace enemy_shell_test
{
class EnemyShell : public support::BattleFixture
{
protected:
    static Ref<ShlBase> Cast(const std::string& name, float yaw = 0)
    {
        const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/" + name + ".asset");
        return ShlBase::CreateShl(setup, Hero()->Position, Quat::Euler(0, yaw, 0), {}, Hero());
    }

    static std::string StateOf(const Ref<ShlBase>& shell)
    {
        // Until the state machine is ready, the empty name matches no state that a test asks for.
        return shell->Fsm->IsReady() ? shell->Fsm->CurrentState().Name : std::string();
    }

    /// Loads the effects that the test shells play, so that each play counts.
    static void LoadEffects()
    {
        for (const char* name : {"efp_blast_fire", "efp_emwnd01_06"})
            VfxSystem::Instance()->LoadAndRegister(name);
        ASSERT_TRUE(Await([] { return !VfxSystem::Instance()->IsLoading(); }));
    }
};

TEST_F(EnemyShell, AShotStrikesOnceAndIsRemovedInTheFrameOfItsHit)
{
    ASSERT_TRUE(Start());
    const Ref<ShlBase> shot = Cast("enemy_shot");
    int64_t hp = Enemy()->DamageCtrl->HP();
    int drops = 0;
    int framesAfterHit = -1;
    ASSERT_TRUE(Await([&] {
        // Each further loss lowers hp and adds to drops, so a second strike would show as 2.
        if (Enemy()->DamageCtrl->HP() < hp)
        {
            hp = Enemy()->DamageCtrl->HP();
            ++drops;
        }
        // From -1, the check that sees the loss makes this 0 if the shell is still unkilled, and
        // the next such check makes it 1, the limit below.
        if (drops > 0 && shot && shot->BeFlag != UnitBase::BE_FLAG::KILLED)
            ++framesAfterHit;
        return !shot;
    }));
    EXPECT_EQ(drops, 1);
    EXPECT_LE(framesAfterHit, 1);
}

TEST_F(EnemyShell, AWallEndsTheFlightThroughTheFlowAlone)
{
    ASSERT_TRUE(Start());
    const Ref<ShlBase> shot = Cast("enemy_shot", 180);
    const int64_t full = Enemy()->DamageCtrl->HP();
    ASSERT_TRUE(Await([&] { return !shot; }));
    EXPECT_EQ(Enemy()->DamageCtrl->HP(), full);
}

TEST_F(EnemyShell, AShellBornInDiePlaysItsDeathEffectOnceAndOutlivesIt)
{
    ASSERT_TRUE(Start());
    LoadEffects();
    const int before = VfxSystem::Instance()->VfxCount();
    const Ref<ShlBase> shell = Cast("enemy_shot_stillborn");
    support::RunFrames(4);
    EXPECT_EQ(VfxSystem::Instance()->VfxCount(), before + 1);
    ASSERT_TRUE(shell);
    EXPECT_FALSE(shell->BeFlag == UnitBase::BE_FLAG::KILLED);
    EXPECT_TRUE(shell->Fsm->GetBoolParameter("IsActionEnd"));
}

TEST_F(EnemyShell, AFireBurstPlaysOneEffectAFrameBeforeItsActEnds)
{
    ASSERT_TRUE(Start());
    LoadEffects();
    const int before = VfxSystem::Instance()->VfxCount();
    const Ref<ShlBase> shell = Cast("em016_fire");
    int firstEffect = -1;
    int ended = -1;
    // Both checks come before the frame is run, so their indices share one clock: an effect seen
    // at 2 needs an end at 3.
    for (int frame = 0; frame < 10 && shell && ended < 0; ++frame)
    {
        if (firstEffect < 0 && VfxSystem::Instance()->VfxCount() > before)
            firstEffect = frame;
        if (shell->Fsm->GetBoolParameter("IsActionEnd") || StateOf(shell) == "Die")
            ended = frame;
        support::RunFrames(1);
    }
    // -1 means that no effect was seen. With an end at frame 0, -1 + 1 would match on the next
    // line, so this check has to come first.
    ASSERT_GE(firstEffect, 0);
    EXPECT_EQ(ended, firstEffect + 1);
    EXPECT_EQ(VfxSystem::Instance()->VfxCount(), before + 1);
}
} // namespace enemy_shell_test
