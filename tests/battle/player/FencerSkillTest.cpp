#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/shell/fencer/ShlSoulBreak.h"
#include "core/fsm/Fsm.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "support/BattleFixture.h"

namespace fencer_skill_test
{
using support::BattlePlan;

class FencerSkillTest : public support::BattleFixture
{
protected:
    /// Starts a battle whose first hero knows the skill at level 1.
    [[nodiscard]] Outcome StartWith(SkillInfo::SKILL_ID skill, BattlePlan plan)
    {
        StartSystems();
        const auto row = FirstRow(MasterDataSystem::Instance()->ActiveSkill(), [&](const auto& candidate) {
            return candidate.model_id == skill && candidate.level == 1;
        });
        plan.Party.front().Skills = {row->id};
        return Start(plan);
    }

    static int64_t Loss(Ref<UnitBase> unit) { return unit->DamageCtrl->HPMax() - unit->DamageCtrl->HP(); }

    /// The caster's live shells of a class.
    template <class T>
    static std::vector<Ref<T>> Shells()
    {
        std::vector<Ref<T>> found;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            if (const Ref<T> shell = unit.As<T>(); shell && !shell->IsDead)
                found.push_back(shell);
        }
        return found;
    }
};

// Soul Break
// ------------------------------------------------------------------------------------------------------------

TEST_F(FencerSkillTest, SoulBreakMarksTheFirstFoeItsSoulTouchesAndBurstsOnceForEveryBlowItTookAtTheTurnEnd)
{
    // The second foe stands beside the first, out of the soul's way but within the reach of the fencer's lunge.
    ASSERT_TRUE(StartWith(SkillInfo::SOUL_BREAK, {.Party = {{.At = {0, -4}}, {.At = {3, -4}}},
                                                  .Stages = {{.Enemies = {{.At = {0, 1}}, {.At = {2.2f, 1}}}}}}));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return !Shells<ShlSoulBreak>().empty() && Shells<ShlSoulBreak>().front()->Shoot; }, 300));
    const Ref<ShlSoulBreak> mark = Shells<ShlSoulBreak>().front();
    EXPECT_EQ(mark->StickCharacter, Ref<CharacterBase>(Enemy(0)));
    support::RunFrames(40);
    EXPECT_EQ(mark->StickCharacter, Ref<CharacterBase>(Enemy(0))) << "only the first touch marks";
    EXPECT_EQ(Loss(Enemy(1)), 0);
    const int64_t markedLoss = Loss(Enemy(0));
    support::RunFrames(80);
    EXPECT_GT(Loss(Enemy(0)), markedLoss) << "the lunge strikes the marked foe";
    EXPECT_EQ(Loss(Enemy(1)), 0) << "and it alone";

    // The ally strikes the marked foe on its turn; each blow is counted for the burst.
    ASSERT_TRUE(Await([] { return GameMain::Instance()->ActivePlayer() == Hero(1) && IsAwaitingFlick(); }, 900));
    const int countedBefore = mark->HitCount;
    const Vec3 toFoe = (Enemy(0)->Position - Hero(1)->Position).Normalized();
    Flick({toFoe.x, toFoe.z});
    ASSERT_TRUE(Await([&] { return mark->HitCount > countedBefore; }, 300));
    const int64_t lossBeforeBurst = Loss(Enemy(0));
    ASSERT_TRUE(Await([&] { return !mark || mark->Fsm->CurrentState().Name.starts_with("Burst"); }, 1200));
    ASSERT_TRUE(Await([&] { return !mark || mark->IsDead; }, 600));
    EXPECT_GT(Loss(Enemy(0)), lossBeforeBurst);
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(Hero()->CollisionManager->ExclusiveList.empty());
    EXPECT_TRUE(Shells<ShlSoulBreak>().empty());
}

TEST_F(FencerSkillTest, SoulBreakThrownAtNobodyGivesUpAndLeavesNeitherMarkNorController)
{
    ASSERT_TRUE(StartWith(SkillInfo::SOUL_BREAK, {.Stages = {{.Enemies = {{.At = {8, 8}}}}}}));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick({-1, 0});
    ASSERT_TRUE(Await([] { return !Shells<ShlSoulBreak>().empty(); }, 120));
    ASSERT_TRUE(Await([] { return Shells<ShlSoulBreak>().empty(); }, 300));
    EXPECT_TRUE(Shells<ShlSkillCtrl>().empty());
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Loss(Enemy()), 0);
}
} // namespace fencer_skill_test
