#include "battle/character/PlayerBase.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/UnitParam.h"
#include "support/BattleFixture.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataEquipment.h"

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
class HeroToleranceTest : public support::BattleFixture
{
};

// A hero raised among an ailment's cause fills its gauge by less than another hero, and the others' gauges as anyone.
TEST_F(HeroToleranceTest, AHeroOfAToleratingUpbringingFillsThatAilmentsGaugeMoreSlowly)
{
    // Alto, the smith's daughter, the snow country's magician and the forest's poisoner.
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0001"}, {.Model = "pl0006"}, {.Model = "pl0023"}, {.Model = "pl0032"}},
                       .Stages = {{.Enemies = {{.FirstWait = 99}}}}}));
    const std::vector<STATE> tolerated = {STATE::BURNING, STATE::FREEZE, STATE::POISON};
    for (int slot = 0; slot < 4; ++slot)
    {
        for (const STATE state : tolerated)
        {
            Hero(slot)->StatusManager->AddStateValue_basedouble(state, 50, true);
            const bool tolerates = slot > 0 && tolerated[slot - 1] == state;
            EXPECT_EQ(Hero(slot)->StateParam->Get(state), tolerates ? 3500 : 5000)
                << Hero(slot)->GetNode()->Name << ", ailment " << static_cast<int>(state);
        }
    }
}
/// A thief's flick carries the ailment of its knife: the plain knife none, the finest one poison.
class WeaponAilmentTest : public support::BattleFixture, public testing::WithParamInterface<std::pair<int, bool>>
{
};

TEST_P(WeaponAilmentTest, AThiefsFlickCarriesItsKnifesPoison)
{
    const auto& [knife, poisons] = GetParam();
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0013", .Weapon = knife}}, .Stages = {{.Enemies = {{.FirstWait = 99}}}}}));
    // The party's records reckon the ailments of what each member wears, as the player's data does.
    UserDataCharacter worn = *Hero()->PartyMember().Character;
    const auto piece = New<UserDataEquipment>();
    piece->equipment_id = knife;
    worn.CalculateStatus({piece});
    Hero()->UnitParam->EquipStatusAilments = worn.ailments;
    Enemy()->UnitParam->StateResist[STATE::POISON] = 0;

    ASSERT_TRUE(PlayTurn());
    EXPECT_EQ(Enemy()->StateParam->Get(STATE::POISON) > 0 || Enemy()->StatusManager->IsPoison(), poisons) << knife;
    EXPECT_EQ(Enemy()->StateParam->Get(STATE::BURNING), 0) << knife;
}

INSTANTIATE_TEST_SUITE_P(, WeaponAilmentTest, testing::Values(std::pair{701, false}, std::pair{703, true}),
                         [](const auto& info) { return engine::Format("Knife{}", info.param.first); });
} // namespace ailment_gauge_test
