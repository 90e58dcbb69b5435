#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/UnitParam.h"
#include "support/BattleFixture.h"

namespace ailment_gauge_test
{
using STATE = StatusManager::STATE;

class AilmentGaugeTest : public support::BattleFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.FirstWait = 99}}}}})); }

    static int Gauge(STATE state) { return Enemy()->StateParam->Get(state); }
};

// A skill's build-up counts the gauge that is already there once, and resistance lowers only what it adds.
TEST_F(AilmentGaugeTest, ASkillBuildsUpItsShareOfAFullGauge)
{
    StatusManager& status = *Enemy()->StatusManager;
    Enemy()->UnitParam->StateResist[STATE::STUN] = 0;
    status.AddStateValue_basedouble(STATE::STUN, 40, true);
    EXPECT_EQ(Gauge(STATE::STUN), 4000);
    status.AddStateValue_basedouble(STATE::STUN, 40, false);
    EXPECT_EQ(Gauge(STATE::STUN), 8000);
    EXPECT_FALSE(status.IsStun());

    Enemy()->UnitParam->StateResist[STATE::STUN] = 5000;
    status.AddStateValue_basedouble(STATE::STUN, 20, true);
    EXPECT_EQ(Gauge(STATE::STUN), 9000);
    status.AddStateValue_basedouble(STATE::STUN, 20, false);
    EXPECT_TRUE(status.IsStun());

    Enemy()->UnitParam->StateResist[STATE::POISON] = StatusManager::STATE_RATE100;
    status.AddStateValue_basedouble(STATE::POISON, 100, true);
    EXPECT_EQ(Gauge(STATE::POISON), 0);
}

TEST_F(AilmentGaugeTest, ABlockedAilmentStopsJustShortOfFull)
{
    StatusManager& status = *Enemy()->StatusManager;
    Enemy()->OnBigchef();
    ASSERT_FALSE(status.CheckAddState(STATE::BURNING));
    status.AddStateValue_basedouble(STATE::BURNING, 100, false);
    EXPECT_EQ(Gauge(STATE::BURNING), StatusManager::STATE_RATE100 - 1);
    EXPECT_FALSE(status.IsBurning());
}
} // namespace ailment_gauge_test
