/*
 * Battles of one to three party members check that a cast or a passive reaches the characters it
 * should and leaves the others as they were. A cast goes through the shared Cast step, which fills
 * the mana, presses the first skill and plays the turn out; the passive case plays plain turns
 * instead. Start has to succeed before Hero or Enemy is asked for anything, since both name
 * characters of the running battle.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlList.h"
#include "support/BattleFixture.h"

namespace starter_spell_test
{
class StarterSpellTest : public support::BattleFixture
{
protected:
    static Outcome Cast()
    {
        // The mana is filled right before the press, so what is missing from ManaMax afterwards is
        // the price of the spell; the fire ball case finds 2 missing.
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

TEST_F(StarterSpellTest, AFireBallLeavesAFlameRidingOnEachBurningFoeItStrikesUntilTheBurnIsOut)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0007", .Skills = {40001}}},
                       .Stages = {{.Enemies = {{.At = {0, 2}}, {.At = {1.5f, 2}}}}}}));
    const Ref<EnemyBase> burning = Enemy(0);
    const Ref<EnemyBase> unburnt = Enemy(1);
    // Only the first foe is set alight. The second is struck by the same fire ball and shows that
    // the burst alone leaves no flame.
    burning->StatusManager->setStateValue(StateID::STATE::BURNING, StatusManager::STATE_RATE100);
    const auto flames = [](const Ref<EnemyBase>& foe) { return foe->AttachedShlList[ShlList::BURN].list; };
    ASSERT_TRUE(Cast());
    ASSERT_LT(unburnt->DamageCtrl->HPRatio(), 1);
    EXPECT_TRUE(flames(unburnt).empty());
    ASSERT_EQ(flames(burning).size(), 1u);
    const Ref<ShlBase> flame = flames(burning).front();
    EXPECT_EQ(flame->TargetUnit(), burning);
    support::RunFrames(2);
    EXPECT_LT(engine::Distance(flame->Position, burning->Position), 0.01f);

    burning->StatusManager->OffBurning();
    EXPECT_TRUE(Await([&] { return !flame; }, 30));
}

TEST_F(StarterSpellTest, HealMendsTheWholePartyByTheCastersMagic)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0009", .Magic = 500, .Skills = {50001}}, {.At = {5, 6}}}}));
    Hero(0)->DamageCtrl->SetHP(1000);
    Hero(1)->DamageCtrl->SetHP(1000);
    ASSERT_TRUE(Cast());
    // From 1000 HP both rise by 400, though only the caster was given Magic 500, so the amount
    // does not follow the ally's own magic.
    EXPECT_NEAR(Hero(0)->DamageCtrl->HP(), 1400, 1);
    EXPECT_NEAR(Hero(1)->DamageCtrl->HP(), 1400, 1);
}

TEST_F(StarterSpellTest, TheUnconsciousCureOfAnAllyMendsTheOthersBeforeTheirTurn)
{
    ASSERT_TRUE(Start({.Party = {{}, {.At = {3, -4}}, {.At = {-3, -4}}}}));
    Hero(1)->PassiveParam->Data.push_back({SkillEffectID::UNCONSCIOUSNESS_CURE, 1000});
    for (int slot = 0; slot < 3; ++slot)
        Hero(slot)->DamageCtrl->SetHP(1000);
    // Three turns let the three members act once each, so the wait below ends as the party's
    // second round begins.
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
