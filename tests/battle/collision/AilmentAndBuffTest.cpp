/*
 * Puts ailments and buffs on the units of a running battle and plays turns until they wear off.
 * The fixture starts one hero against one enemy, and PlayUntil moves the battle on a turn at a
 * time while a condition is watched. The ailment table drives one shared test through starting,
 * counting down and ending, and further tests take up the trap, the dish, ice against fire and the
 * guest's gauges. The buff tests cover expiry, the limit on how many a unit carries and the packed
 * record. Effects must be loaded before an ailment starts, so SetUp waits for them.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StatusBigchef.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "engine/render/Renderer.h"
#include "support/BattleFixture.h"

namespace ailment_and_buff_test
{
using DEC_TYPE = BuffData::DEC_TYPE;

/// A battle in which the hero and the enemy take turns and do each other no harm worth counting.
class AilmentAndBuffTest : public support::BattleFixture
{
protected:
    void SetUp() override
    {
        // The hero gets a million hit points so that it outlasts the enemy's blows, as a test may
        // play up to twelve turns.
        ASSERT_TRUE(
            Start({.Party = {{.Hp = 1000000}}, .Stages = {{.Enemies = {{.At = {4, 5}, .FirstWait = 1, .Wait = 1}}}}}));
        // The skills that spin a web or serve an enemy up as a dish bring these; here the ailments come without them.
        for (const char* name : {"efp_spidersthread_04", "efp_spidersthread_10", "efp_mce01_13", "efp_mce01_22"})
            VfxSystem::Instance()->LoadAndRegister(name);
        // Loading runs on over several frames, so a test that began at once could start an ailment
        // whose effect is not registered yet.
        ASSERT_TRUE(Await([] { return !VfxSystem::Instance()->IsLoading(); }));
    }

    /// Flicks away from the enemy until the condition holds.
    static Outcome PlayUntil(const std::function<bool()>& condition, int maxTurns)
    {
        // The condition is checked before each turn and once more at the end, so nothing is played
        // if it already holds. It can be asked again after it has come true, so it must stay true
        // and bear being repeated.
        for (int turn = 0; turn < maxTurns && !condition(); ++turn)
        {
            Hero()->Position = {-5, 0, Enemy()->Position.z > 0 ? -6.0f : 6.0f};
            if (Outcome played = PlayTurn({1, 0}); !played)
                return played;
            if (Outcome ready = AwaitPlayerTurn(); !ready)
                return ready;
        }
        return condition() ? testing::AssertionSuccess() : testing::AssertionFailure() << "It lasts too long.";
    }
};

// One row of the table for AilmentTest: how the ailment begins, the state that must then be
// present, and whether it costs the sufferer hit points. Start is a bare function pointer, so a
// lambda given here may capture nothing.
struct Ailment
{
    const char* Name;
    StateID::STATE State;
    void (*Start)(CharacterBase&);
    bool Hurts = false;
};

// The state is a template argument and not a parameter, so that each instance has the plain
// signature that Ailment::Start takes.
template <StateID::STATE State>
void FillGauge(CharacterBase& unit)
{
    unit.StatusManager->setStateValue(State, StatusManager::STATE_RATE100);
}

class AilmentTest : public AilmentAndBuffTest, public testing::WithParamInterface<Ailment>
{
};

TEST_P(AilmentTest, StartsCountsDownAndEnds)
{
    const Ailment& ailment = GetParam();
    const Ref<EnemyBase> enemy = Enemy();
    ailment.Start(*enemy);
    // The state is looked for ten frames after the start, and the photo waits thirty more so that
    // the effect has time to show.
    support::RunFrames(10);
    ASSERT_TRUE(enemy->StatusManager->Has(ailment.State));
    support::RunFrames(30);
    Photo(std::string("ailment_") + ailment.Name);

    bool wasHurt = false;
    // Besides answering, this check measures and heals. Refilling at each check means that only
    // the loss since the last one counts: a turn that leaves 0.95 is a hurt, while one percent a
    // turn never adds up to one. It also keeps a poisoned or burning enemy alive until the ailment
    // ends.
    const auto isOver = [&] {
        wasHurt |= enemy->DamageCtrl->HPRatio() < 0.96f;
        enemy->DamageCtrl->FillHP();
        return !enemy->StatusManager->Has(ailment.State);
    };
    EXPECT_TRUE(PlayUntil(isOver, 12));
    // The comparison works both ways, so an ailment not marked as hurting fails if it takes more
    // than 4 % between two checks.
    EXPECT_EQ(wasHurt, ailment.Hurts);
}

// Four kinds start by filling their gauge, the others by a direct call on the unit. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AilmentTest,
    testing::Values(Ailment{"Stun", StateID::STUN, FillGauge<StateID::STUN>},
                    Ailment{"Burning", StateID::BURNING, FillGauge<StateID::BURNING>, true},
                    Ailment{"Freeze", StateID::FREEZE, FillGauge<StateID::FREEZE>},
                    Ailment{"Poison", StateID::POISON, FillGauge<StateID::POISON>, true},
                    Ailment{"BlackFlames", StateID::KOKUEN, [](CharacterBase& unit) { unit.OnKokuen(); }, true},
                    Ailment{"Web", StateID::SPIDERWEB, [](CharacterBase& unit) { unit.OnSpiderweb(1); }},
                    Ailment{"Trap", StateID::TRAP, [](CharacterBase& unit) { unit.OnTrap(); }},
                    Ailment{"BigChef", StateID::BIGCHEF, [](CharacterBase& unit) { unit.OnBigchef(); }},
                    Ailment{"DeadlyPoison", StateID::DEADLY_POISON, [](CharacterBase& unit) { unit.OnDeadlyPoison(); },
                            true}),
    [](const auto& info) { return info.param.Name; });

TEST_F(AilmentAndBuffTest, ATrappedEnemyStaysWhereTheBlowFindsIt)
{
    // Puts the hero 6 in front of the enemy along z, plays the flick and returns how far the enemy
    // has moved. The start is read anew on each call, so the second measurement begins where the
    // first blow left the enemy.
    const auto pushedBy = [](Vec2 flick) {
        const Ref<EnemyBase> enemy = Enemy();
        const Vec3 start = enemy->Position;
        Hero()->Position = start + Vec3{0, 0, -6};
        if (!PlayTurn(flick) || !AwaitPlayerTurn())
            return -1.0f;
        return (enemy->Position - start).Length();
    };
    // The free enemy is measured first as a control: without it, a flick that missed would look
    // just like a trap that holds.
    ASSERT_GT(pushedBy({0, 1}), 0.5f) << "a free enemy gives way to a blow";
    Enemy()->OnTrap();
    EXPECT_LT(pushedBy({0, 1}), 0.05f);
}

TEST_F(AilmentAndBuffTest, ABigChefHidesTheBodyBehindItsDishAndGivesItBack)
{
    const Ref<EnemyBase> enemy = Enemy();
    // The body counts as showing while even one of its meshes is enabled, so hiding it means
    // disabling them all.
    const auto bodyShows = [&] {
        return std::ranges::any_of(enemy->Meshes, [](const Ref<engine::Renderer>& mesh) { return mesh->IsEnabled(); });
    };
    ASSERT_TRUE(bodyShows());
    enemy->OnBigchef();
    support::RunFrames(5);
    const auto dish = enemy->StatusManager->GetStatus(StateID::BIGCHEF).As<StatusBigchef>();
    ASSERT_TRUE(dish);
    EXPECT_TRUE(dish->GetVfx()) << "the dish must show in place of the body";
    EXPECT_FALSE(bodyShows());
    EXPECT_FALSE(enemy->GetDispWeaponFlg());

    enemy->OffBigchef();
    support::RunFrames(5);
    EXPECT_TRUE(bodyShows());
    EXPECT_TRUE(enemy->GetDispWeaponFlg());
}

TEST_F(AilmentAndBuffTest, IceBuildsUpInStepsAndFireMeltsIt)
{
    StatusManager& status = *Enemy()->StatusManager;
    // The order matters, as each step starts from the last: 3000 of ice puts out a full fire, 7000
    // moves from the first step to the second, and a new full fire empties the ice gauge to 0.
    status.setStateValue(StateID::BURNING, 10000);
    status.setStateValue(StateID::FREEZE, 3000);
    EXPECT_TRUE(status.IsFreezeStep1());
    EXPECT_FALSE(status.IsBurning());

    status.setStateValue(StateID::FREEZE, 7000);
    EXPECT_TRUE(status.IsFreezeStep2());
    EXPECT_FALSE(status.IsFreezeStep1());

    status.setStateValue(StateID::BURNING, 10000);
    EXPECT_FALSE(status.IsFreezeStep2());
    EXPECT_EQ(Enemy()->StateParam->Get(StateID::FREEZE), 0);
}

// A guest takes the ailment gauges from the host's unit sync: crossing the full mark starts or ends the ailment
// without counting its turns, which come in the same record, and the ice follows its steps both ways.
TEST_F(AilmentAndBuffTest, AGuestStartsAndEndsAilmentsAsTheHostsGaugesCrossTheirMarks)
{
    StatusManager& status = *Enemy()->StatusManager;
    status.SyncStateValue(StateID::STUN, 10000);
    EXPECT_TRUE(status.IsStun());
    EXPECT_EQ(status.GetStateTurn(StateID::STUN), 0);
    // A gauge above full, here 12000, keeps the stun, and the fall to 9000 ends it.
    status.SyncStateValue(StateID::STUN, 12000);
    EXPECT_TRUE(status.IsStun());
    status.SyncStateValue(StateID::STUN, 9000);
    EXPECT_FALSE(status.IsStun());

    struct Step
    {
        int Gauge;
        bool Frozen, Step2, Step1;
    };
    // The rows run on one unit in this order, so each starts from the gauge before it: up to full
    // at 10000, then down through both steps to none. No row has more than one of the three flags
    // set.
    for (const Step step :
         {Step{3500, false, false, true}, Step{10000, true, false, false}, Step{8000, false, true, false},
          Step{5000, false, false, true}, Step{2000, false, false, false}})
    {
        SCOPED_TRACE(step.Gauge);
        status.SyncStateValue(StateID::FREEZE, step.Gauge);
        EXPECT_EQ(Enemy()->StateParam->Get(StateID::FREEZE), step.Gauge);
        EXPECT_EQ(status.IsFreeze(), step.Frozen);
        EXPECT_EQ(status.IsFreezeStep2(), step.Step2);
        EXPECT_EQ(status.IsFreezeStep1(), step.Step1);
    }
}

TEST_F(AilmentAndBuffTest, EveryBuffKindShowsAndEndsWithItsTurns)
{
    using ID = SkillEffectID;
    // The twenty kinds are split into two batches of ten because a unit holds sixteen buffs at
    // once. The first batch must have ended before the second is added.
    const std::vector<std::vector<int>> batches{
        {ID::MAGIC_PERUP, ID::DEF_PERUP, ID::MAGIC_DEF_PERUP, ID::FIRE_DEF_PERUP, ID::WATER_DEF_PERUP,
         ID::WOOD_DEF_PERUP, ID::BATTLELUCK_PLUS, ID::HATE_PLUS, ID::TURN_RECOVERY_HP_PLUS, ID::DAMAGE_CUT_PER},
        {ID::DAMAGE_UP_PER, ID::MOVE_UP_PER, ID::GRAVITY_CONTROL, ID::MONK_ABILITY, ID::UNAVAILABLE_MAGIC_ODD,
         ID::UNAVAILABLE_MAGIC_EVEN, ID::UNAVAILABLE_MAGIC, ID::RESURRECT, ID::AMBUSH, ID::HATE_DOWN}};
    const Ref<PlayerBase> hero = Hero();
    for (const std::vector<int>& batch : batches)
    {
        for (const int id : batch)
            EXPECT_TRUE(hero->BuffManager->AddBuff(hero, id, 1000, 2, 0, DEC_TYPE::NONE, false)) << id;
        EXPECT_GT(hero->BuffParam->GetBuffCount(), 0);

        const auto haveEnded = [&] { return hero->BuffParam->Count() == 0; };
        // The buffs last two turns, so they must outlive the first, where PlayUntil gives up, and
        // be gone after the second.
        EXPECT_FALSE(PlayUntil(haveEnded, 1));
        EXPECT_TRUE(PlayUntil(haveEnded, 1));
    }
}

TEST_F(AilmentAndBuffTest, AUnitCarriesSixteenBuffsAndRenewsThoseItHas)
{
    const auto add = [](int id, int value) {
        return Hero()->BuffManager->AddBuff(Hero(), id, value, 1, 0, DEC_TYPE::NONE, false);
    };
    constexpr int FirstPlainId = 1000;
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(add(FirstPlainId + i, 1));
    // Ids 1000 to 1015 fill the sixteen places, so a new id is refused. Id 1000 is still accepted
    // because it takes over its own place, with the value 7 instead of 1.
    EXPECT_FALSE(add(FirstPlainId + 16, 1));
    EXPECT_TRUE(add(FirstPlainId, 7));
    EXPECT_EQ(Hero()->BuffParam->GetValue(FirstPlainId), 7);
}

TEST(BuffRecord, SurvivesPackingAndRefusesAShortRecord)
{
    const auto buff = New<BuffData>();
    buff->SetBuff(77, -1500, 3, 0, DEC_TYPE::NONE, 20003);
    std::array<uint8_t, BuffData::PackedSize> bytes{};
    EXPECT_EQ(buff->Pack(bytes), BuffData::PackedSize);
    // Numbers are packed with the high byte first: 77 is 00 4D, -1500 is FF FF FA 24, the 3 turns
    // take one byte, and the owner 20003 is 4E 23 at the end.
    EXPECT_THAT(bytes, testing::ElementsAre(0x00, 0x4D, 0xFF, 0xFF, 0xFA, 0x24, 0x03, 0, 0, 0, 0, 0x4E, 0x23));

    const auto copy = New<BuffData>();
    // A record cut to 5 bytes reads as 0 bytes consumed, which is how a caller can tell that it
    // was refused.
    EXPECT_EQ(copy->Unpack(std::span(bytes).first(5), false), 0);
    EXPECT_EQ(copy->Unpack(bytes, false), BuffData::PackedSize);
    EXPECT_EQ(std::tie(copy->effectId, copy->value, copy->turn, copy->ownerUID),
              std::tie(buff->effectId, buff->value, buff->turn, buff->ownerUID));
}
} // namespace ailment_and_buff_test
