#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/SkillInfo.h"
#include "support/BattleFixture.h"

namespace skill_sweep_test
{
using support::BattlePlan;

class CastTest : public support::BattleFixture
{
protected:
    /// Starts a battle in which the first hero uses the skill, at level 1, towards the north.
    [[nodiscard]] Outcome Cast(SkillInfo::SKILL_ID skill, BattlePlan plan)
    {
        constexpr int FullMana = 5;
        plan.Party.front().Skills = {skill * 10 + 1};
        if (Outcome started = Start(plan); !started)
            return started;
        Hero()->Mana = FullMana;
        support::RunFrames(30);
        if (!Press("Skill0"))
            return testing::AssertionFailure() << "no skill button";
        support::RunFrames(20);
        Flick();
        return testing::AssertionSuccess();
    }

    static bool IsEnemyHurt() { return Enemy()->DamageCtrl->HP() < Enemy()->DamageCtrl->HPMax(); }
};

class AttackSkillTest : public CastTest, public testing::WithParamInterface<std::pair<SkillInfo::SKILL_ID, const char*>>
{
};

TEST_P(AttackSkillTest, HurtsAndGivesTheTurnBack)
{
    const auto [skill, model] = GetParam();
    ASSERT_TRUE(Cast(skill, {.Party = {{.Model = model, .At = {0, -3}}}}));
    ASSERT_TRUE(Await(IsEnemyHurt, 900));
    support::RunFrames(6);
    Photo(engine::Format("skill{}", static_cast<int>(skill)));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(PlayTurn());
}

INSTANTIATE_TEST_SUITE_P(Jobs, AttackSkillTest,
                         testing::Values(std::pair{SkillInfo::FIRE_STORM, "pl0007"},
                                         std::pair{SkillInfo::CHARGE_ARROW, "pl0011"},
                                         std::pair{SkillInfo::BACKSTAB, "pl0013"},
                                         std::pair{SkillInfo::AIR_KILLING, "pl0013"}));

TEST_F(CastTest, AmbushHidesTheThief)
{
    ASSERT_TRUE(Cast(SkillInfo::AMBUSH, {.Party = {{.Model = "pl0013", .At = {3, -4}}}}));
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Hero()->BuffParam->GetValue(SkillEffectID::AMBUSH), 5000);
}

const BattlePlan MonkAndAllies{.Party = {{.Model = "pl0009", .At = {3, -4}}, {.At = {3, 0}}, {.At = {-3, -4}}}};

TEST_F(CastTest, PowerUpReachesTheCasterAndTheAlliesAlongTheFlick)
{
    ASSERT_TRUE(Cast(SkillInfo::POWER_UP, MonkAndAllies));
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_GT(Hero(0)->BuffParam->GetValue(SkillEffectID::POWER_PERUP), 0);
    EXPECT_GT(Hero(1)->BuffParam->GetValue(SkillEffectID::POWER_PERUP), 0);
    EXPECT_EQ(Hero(2)->BuffParam->GetValue(SkillEffectID::POWER_PERUP), 0);
}

TEST_F(CastTest, KagoReachesOnlyTheAllyAlongTheFlick)
{
    ASSERT_TRUE(Cast(SkillInfo::KAGO, MonkAndAllies));
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Hero(0)->BuffParam->GetValue(SkillEffectID::DEF_PERUP), 0);
    EXPECT_GT(Hero(1)->BuffParam->GetValue(SkillEffectID::DEF_PERUP), 0);
}
} // namespace skill_sweep_test
