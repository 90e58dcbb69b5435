#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/PassiveParam.h"
#include "support/BattleFixture.h"

namespace starter_spell_test
{
class StarterSpellTest : public support::BattleFixture
{
protected:
    static Outcome Cast()
    {
        Hero()->RecoveryMana(Hero()->ManaMax);
        support::RunFrames(2);
        EXPECT_TRUE(Press("Skill0"));
        support::RunFrames(20);
        return PlayTurn();
    }
};

TEST_F(StarterSpellTest, AFireBallBurstsOnTheFirstEnemyAndScorchesItsNeighbour)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0007", .Skills = {40001}}},
                       .Stages = {{.Enemies = {{.At = {0, 2}}, {.At = {1.5f, 2}}, {.At = {-5, -4}}}}}}));
    ASSERT_TRUE(Cast());
    EXPECT_LT(Enemy(0)->DamageCtrl->HPRatio(), 1);
    EXPECT_LT(Enemy(1)->DamageCtrl->HPRatio(), 1);
    EXPECT_EQ(Enemy(2)->DamageCtrl->HPRatio(), 1);
    EXPECT_EQ(Hero()->Mana, Hero()->ManaMax - 2);
}

TEST_F(StarterSpellTest, HealMendsTheWholePartyByTheCastersMagic)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0009", .Magic = 500, .Skills = {50001}}, {.At = {5, 6}}}}));
    Hero(0)->DamageCtrl->SetHP(1000);
    Hero(1)->DamageCtrl->SetHP(1000);
    ASSERT_TRUE(Cast());
    EXPECT_NEAR(Hero(0)->DamageCtrl->HP(), 1400, 1);
    EXPECT_NEAR(Hero(1)->DamageCtrl->HP(), 1400, 1);
}

TEST_F(StarterSpellTest, TheUnconsciousCureOfAnAllyMendsTheOthersBeforeTheirTurn)
{
    ASSERT_TRUE(Start({.Party = {{}, {.At = {3, -4}}, {.At = {-3, -4}}}}));
    Hero(1)->PassiveParam->Data.push_back({SkillEffectID::UNCONSCIOUSNESS_CURE, 1000});
    for (int slot = 0; slot < 3; ++slot)
        Hero(slot)->DamageCtrl->SetHP(1000);
    for (int turn = 0; turn < 3; ++turn)
        ASSERT_TRUE(PlayTurn());
    ASSERT_TRUE(AwaitPlayerTurn());
    // A cure of 1000 mends a tenth of the maximum HP of the others; its carrier, the only one, gets nothing.
    support::RunFrames(60);
    EXPECT_NEAR(Hero(0)->DamageCtrl->HP(), 1000 + Hero(0)->DamageCtrl->HPMax() / 10, 1);
    EXPECT_NEAR(Hero(2)->DamageCtrl->HP(), 1000 + Hero(2)->DamageCtrl->HPMax() / 10, 1);
    EXPECT_EQ(Hero(1)->DamageCtrl->HP(), 1000);
}
} // namespace starter_spell_test
