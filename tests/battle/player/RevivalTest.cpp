/*
 * Kills and revives the same hero twice, since only a second round shows that the mark and the HP
 * share are set anew.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "support/BattleFixture.h"

namespace revival_test
{
using RevivalTest = support::BattleFixture;

TEST_F(RevivalTest, EveryRevivalShowsItsMarkAndGivesAFifthOfTheHp)
{
    ASSERT_TRUE(Start({.Party = {{}, {.At = {3, -4}}}}));
    const Ref<PlayerBase> hero = Hero(1);
    for (int death = 0; death < 2; ++death)
    {
        SCOPED_TRACE(death);
        // Damage of the full HP kills in both rounds, though the second starts from a fifth.
        hero->DamageHP(static_cast<int>(hero->DamageCtrl->HPMax()), false);
        ASSERT_TRUE(Await([&] { return hero->IsDead; }, 60));

        hero->SetPlayerResurrectReq(PlayerBase::RESURRECT_REQ_TYPE::NORMAL);
        EXPECT_TRUE(hero->ResurrectReqVfx);

        hero->ResurrectRequest();
        EXPECT_FALSE(hero->IsDead);
        EXPECT_FALSE(hero->ResurrectReqVfx);
        // Whole-number division rounds down: 1003 gives 200.
        EXPECT_EQ(hero->DamageCtrl->HP(), hero->DamageCtrl->HPMax() / 5);
    }
}
} // namespace revival_test
