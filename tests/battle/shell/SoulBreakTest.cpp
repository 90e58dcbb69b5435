#include "battle/character/PlayerBase.h"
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
    Ref<ShlSoulBreak> Mark()
    {
        EXPECT_TRUE(Start({}));
        const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/soul_break_mark.asset");
        const Ref<ShlSoulBreak> mark = ShlBase::CreateShl(setup, {}, Quat::Identity, {}, Hero()).As<ShlSoulBreak>();
        support::RunFrames(1);
        return mark;
    }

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

    Enemy()->IsDead = true;
    support::RunFrames(2);
    EXPECT_EQ(mark->Rno, ShlSoulBreak::RNO::END);
    EXPECT_TRUE(!mark || mark->IsDead);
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
        mark->StickCharacter = nullptr;
        channel.StickCharacterUID = Enemy()->UID;
        channel.HitCount = count;
        channel.send(true);
        mark->RecvUnitTurnSync.Raise();
        EXPECT_EQ(mark->StickCharacter, Enemy());
        EXPECT_EQ(mark->HitCount, count);
        EXPECT_LE(mark->SoulBreakVfxList.size(), marks);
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
