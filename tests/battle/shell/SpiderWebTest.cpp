/*
 * Checks who can tear the web that holds a hero and what a burning blow does to the one inside.
 * Catch sets up two heroes, so that the second can strike as the ally, and keeps the web in Web.
 * The blows are built by hand and passed straight to the web's damage methods.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/shell/thief/ShlSpiderWeb.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

namespace spider_web_test
{
class SpiderWebTest : public support::BattleFixture
{
protected:
    /// Two heroes; the first is caught in a web.
    [[nodiscard]] Outcome Catch()
    {
        if (Outcome started = Start({.Party = {{.At = {0, -4}}, {.At = {3, -4}}}}); !started)
            return started;
        if (!Hero()->ToSpiderweb())
            return testing::AssertionFailure() << "the hero was not caught";
        // The web is looked up in the hero's list of attached shells only after these frames.
        support::RunFrames(2);
        const auto& webs = Hero()->AttachedShlList[ShlList::SPIDER_WEB].list;
        Web = webs.empty() ? nullptr : webs.front().As<ShlSpiderWeb>();
        if (!Web)
            return testing::AssertionFailure() << "no web holds the hero";
        return testing::AssertionSuccess();
    }

    /// A blow on the web from `unit`.
    static HitInfo BlowFrom(Ref<UnitBase> unit, int burning)
    {
        HitInfo blow;
        blow.Unit = unit;
        auto attack = New<AttackParam>();
        attack->BurningValue = burning;
        blow.SetAttackParam(attack);
        return blow;
    }

    Ref<ShlSpiderWeb> Web;
};

TEST_F(SpiderWebTest, OnlyTheHeldUnitsSideTearsTheWebAndATearFreesIt)
{
    ASSERT_TRUE(Catch());
    HitInfo mine;
    mine.Unit = Web;
    HitInfo byEnemy = BlowFrom(Enemy(), 0);
    EXPECT_FALSE(Web->OnPreHitDamage(mine, byEnemy));
    // OnDamage returns false for the ally's tearing blow below as well, so its result does not
    // tell a tear; the hero's state and the web's do.
    EXPECT_FALSE(Web->OnDamage(mine, byEnemy));
    EXPECT_TRUE(Hero()->IsSpiderweb());
    EXPECT_FALSE(Web->Fsm->GetBoolParameter("IsDead"));

    HitInfo byAlly = BlowFrom(Hero(1), 0);
    EXPECT_FALSE(Web->OnDamage(mine, byAlly));
    EXPECT_FALSE(Hero()->IsSpiderweb());
    EXPECT_TRUE(Await([&] { return !Web || Web->IsDead; }, 30));
}

TEST_F(SpiderWebTest, ABurningWebScorchesItsCatchButLeavesItOneHitPoint)
{
    ASSERT_TRUE(Catch());
    // So few hit points let the scorch reach its floor: the hero must lose 9 of the 10 and keep
    // the last.
    Hero()->DamageCtrl->SetHP(10);
    HitInfo mine;
    mine.Unit = Web;
    HitInfo fire = BlowFrom(Hero(1), 40);
    Web->OnDamage(mine, fire);
    EXPECT_FALSE(Hero()->IsSpiderweb());
    EXPECT_TRUE(Await([] { return Hero()->DamageCtrl->HP() < 10; }, 30));
    // Gives any later loss time to show, so that the 1 is where the health stays and not a value
    // in passing.
    support::RunFrames(40);
    EXPECT_EQ(Hero()->DamageCtrl->HP(), 1);
    EXPECT_FALSE(Hero()->IsDead);
}
} // namespace spider_web_test
