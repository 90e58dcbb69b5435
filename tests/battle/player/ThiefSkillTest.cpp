#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/shell/thief/ShlBomb.h"
#include "core/fsm/Fsm.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "support/BattleFixture.h"

#include <map>

namespace thief_skill_test
{
using support::BattlePlan;

class ThiefSkillTest : public support::BattleFixture
{
protected:
    /// Starts a battle whose thief knows the skill at level 1.
    [[nodiscard]] Outcome StartWith(SkillInfo::SKILL_ID skill, BattlePlan plan)
    {
        StartSystems();
        const auto row = FirstRow(MasterDataSystem::Instance()->ActiveSkill(), [&](const auto& candidate) {
            return candidate.model_id == skill && candidate.level == 1;
        });
        plan.Party.front().Skills = {row->id};
        plan.Party.front().Model = "pl0013";
        return Start(plan);
    }

    static std::vector<Ref<ShlBomb>> BombsOn(UnitBase& carrier)
    {
        std::vector<Ref<ShlBomb>> bombs;
        for (const Ref<ShlBase>& shell : carrier.AttachedShlList[ShlList::BOMB].list)
        {
            if (const Ref<ShlBomb> bomb = shell.As<ShlBomb>())
                bombs.push_back(bomb);
        }
        return bombs;
    }
};

const BattlePlan Duel{.Party = {{.At = {0, -5}}}, .Stages = {{.Enemies = {{.At = {0, 2}, .FirstWait = 9}}}}};

TEST_F(ThiefSkillTest, LegendaryBombsSitOutTheThrowersTurnThenGoOffFiveFramesApart)
{
    ASSERT_TRUE(StartWith(SkillInfo::BOMB, Duel));
    Hero()->PassiveId.back() = SkillInfo::BOMB * 10 + 1;
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return BombsOn(*Enemy()).size() == 3; }, 900)) << Describe();
    support::RunFrames(10);
    Photo("bomb_placed");
    ASSERT_TRUE(AwaitPlayerTurn());
    // Each dash struck the carrier in the thrower's own turn, and none of its bombs went off.
    const std::vector<Ref<ShlBomb>> bombs = BombsOn(*Enemy());
    ASSERT_EQ(bombs.size(), 3u);
    EXPECT_GT(Enemy()->DamageCtrl->HPMax() - Enemy()->DamageCtrl->HP(), 0);
    for (const Ref<ShlBomb>& bomb : bombs)
        EXPECT_TRUE(bomb->IsWaiting());
    EXPECT_TRUE(BombsOn(*Hero()).empty());
    EXPECT_EQ(Hero()->AttachedShlList[ShlList::BOMB_RESERVE].Count(), 0);

    // The next blow on the carrier sets them off, in their order on it.
    std::map<ShlBomb*, int> wentOff;
    int frame = 0;
    Flick();
    ASSERT_TRUE(Await(
        [&] {
            ++frame;
            for (const Ref<ShlBomb>& bomb : bombs)
            {
                if (!wentOff.contains(bomb.Get()) && bomb->Fsm->CurrentState().Name.starts_with("Explosion"))
                    wentOff[bomb.Get()] = frame;
            }
            if (wentOff.size() == 1)
                Photo("bomb_blast");
            return wentOff.size() == bombs.size();
        },
        900))
        << Describe();
    EXPECT_EQ(wentOff[bombs[1].Get()] - wentOff[bombs[0].Get()], 5);
    EXPECT_EQ(wentOff[bombs[2].Get()] - wentOff[bombs[0].Get()], 10);
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(Enemy()->IsTemporarySuperArmorByTimer());
}
} // namespace thief_skill_test
