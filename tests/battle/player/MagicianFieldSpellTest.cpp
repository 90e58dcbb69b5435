/*
 * Plays whole battles in which a magician casts the ivy spell, and measures how the drained health
 * is split among the party. Both tests keep the same order: start the battle, set the heroes'
 * health to a known 1000, cast and play the turn out, then read every gain as the distance from
 * 1000. Cast supplies the mana, the button press and the flick, while ShellsIn finds shells by the
 * state they are in.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

namespace magician_field_spell_test
{
using support::BattlePlan;

/// A magician casts one of its spells by touch, straight ahead.
class MagicianFieldSpellTest : public support::BattleFixture
{
protected:
    static constexpr const char* Magician = "pl0007";

    [[nodiscard]] static Outcome Cast(Vec2 direction = {0, 1})
    {
        // The mana is filled up first, so the spell's cost is covered whatever the hero began
        // with.
        Hero()->RecoveryMana(Hero()->ManaMax);
        support::RunFrames(2);
        if (!Press("Skill0"))
            return testing::AssertionFailure() << "no skill button";
        support::RunFrames(20);
        return PlayTurn(direction);
    }

    /// The caster's shells on the arena whose flow is in a state of this name.
    static std::vector<Ref<ShlBase>> ShellsIn(std::string_view state)
    {
        std::vector<Ref<ShlBase>> shells;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            const Ref<ShlBase> shell = unit.As<ShlBase>();
            // A shell may have no flow, so the pointer is tested before its state is read.
            if (shell && !shell->IsDead && shell->Fsm && shell->Fsm->CurrentState().Name == state)
                shells.push_back(shell);
        }
        return shells;
    }
};

TEST_F(MagicianFieldSpellTest, IvyDrainWrapsThreeEnemiesAndSharesWhatItDrainsWithTheParty)
{
    ASSERT_TRUE(Start({.Party = {{.Model = Magician, .At = {0, -4}, .Skills = {SkillInfo::IVY_DRAIN * 10 + 1}},
                                 {.At = {3, -4}},
                                 {.At = {-3, -4}},
                                 {.At = {3, -6}}},
                       .Stages = {{.Enemies = {{.At = {0, 1}}, {.At = {2, 3}}, {.At = {-2, 3}}, {.At = {0, 7}}}}}}));
    for (int slot = 0; slot < 4; ++slot)
        Hero(slot)->DamageCtrl->SetHP(1000);
    ASSERT_TRUE(Cast());
    int wrapped = 0;
    // A ratio below 1 means that some health was lost; with four enemies placed, a count of three
    // shows that one was left out.
    for (int index = 0; index < 4; ++index)
        wrapped += Enemy(index)->DamageCtrl->HPRatio() < 1 ? 1 : 0;
    EXPECT_EQ(wrapped, 3);
    const int64_t casterGain = Hero(0)->DamageCtrl->HP() - 1000;
    EXPECT_GT(casterGain, 0);
    // Each of the others gets a third of what the caster got.
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_NEAR(Hero(slot)->DamageCtrl->HP() - 1000, casterGain / 3, 1) << slot;
}

TEST_F(MagicianFieldSpellTest, IvyDrainInASmallPartySharesOnlyWithWhoIsThere)
{
    ASSERT_TRUE(Start(
        {.Party = {{.Model = Magician, .At = {0, -4}, .Skills = {SkillInfo::IVY_DRAIN * 10 + 1}}, {.At = {3, -4}}},
         .Stages = {{.Enemies = {{.At = {0, 1}}}}}}));
    Hero(0)->DamageCtrl->SetHP(1000);
    Hero(1)->DamageCtrl->SetHP(1000);
    ASSERT_TRUE(Cast());
    const int64_t casterGain = Hero(0)->DamageCtrl->HP() - 1000;
    EXPECT_GT(casterGain, 0);
    // The share stays a third even with one ally: a caster who gains 90 gives 30 here, not 90. The
    // tolerance of 1 absorbs the rounding of whole numbers.
    EXPECT_NEAR(Hero(1)->DamageCtrl->HP() - 1000, casterGain / 3, 1);
    EXPECT_TRUE(ShellsIn("Fly").empty());
}
} // namespace magician_field_spell_test
