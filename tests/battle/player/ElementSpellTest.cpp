#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StateParam.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/object/sunflower/Om0904.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

namespace element_spell_test
{
using support::BattlePlan;

/// The magician's spells of fire, water, wood and storm, each cast by touch at level 1.
class ElementSpellTest : public support::BattleFixture
{
protected:
    static constexpr int StrongHp = 90000;

    /// A magician at (0, -4), its skill and the given enemies; with `isLegendary` it holds the skill's upgrade.
    [[nodiscard]] Outcome Begin(SkillInfo::SKILL_ID skill, std::vector<BattlePlan::Enemy> enemies,
                                bool isLegendary = false)
    {
        BattlePlan plan{.Party = {{.Model = "pl0007", .At = {0, -4}, .Hp = StrongHp, .Skills = {skill * 10 + 1}}}};
        plan.Stages = {{.Enemies = std::move(enemies)}};
        if (Outcome started = Start(plan); !started)
            return started;
        if (isLegendary)
            Hero()->PassiveId.back() = skill * 10 + 1;
        return testing::AssertionSuccess();
    }

    /// Casts the first skill toward the north by touch, and waits for the turn to change.
    [[nodiscard]] static Outcome CastNorth(float pixelsPerFrame = 90)
    {
        if (Outcome chosen = ChooseFirstSkill(); !chosen)
            return chosen;
        Flick({0, 1}, pixelsPerFrame);
        return testing::AssertionSuccess();
    }

    static bool IsBattle() { return StageCtrl::Instance() && StageCtrl::Instance()->IsBattle; }

    /// The caster's shells that stand in the named state of their flow.
    static std::vector<Ref<ShlBase>> ShellsIn(const char* state)
    {
        std::vector<Ref<ShlBase>> found;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            const Ref<ShlBase> shell = unit.As<ShlBase>();
            if (shell && !shell->IsDead && shell->Fsm && shell->Fsm->IsReady() &&
                shell->Fsm->CurrentState().Name == state)
                found.push_back(shell);
        }
        return found;
    }
};

TEST_F(ElementSpellTest, DemonsBreathScorchesAnEnemyThreeTimesAtMost)
{
    ASSERT_TRUE(Begin(SkillInfo::DEMONS_BREATH, {{.At = {0, 0}, .Hp = StrongHp}}));
    ASSERT_TRUE(CastNorth());
    int64_t hp = Enemy()->DamageCtrl->HP();
    int hits = 0;
    ASSERT_TRUE(Await(
        [&] {
            const int64_t now = Enemy()->DamageCtrl->HP();
            hits += now < hp ? 1 : 0;
            hp = now;
            return !IsBattle();
        },
        1800));
    EXPECT_EQ(hits, 3);
}

TEST_F(ElementSpellTest, OverDriveRisesALevelWithEachCastUpToTheThird)
{
    ASSERT_TRUE(Begin(SkillInfo::OVER_DRIVE, {{.At = {0, 6}, .FirstWait = 99}}));
    std::vector<float> rates;
    for (int cast = 0; cast < 4; ++cast)
    {
        ASSERT_TRUE(AwaitPlayerTurn());
        ASSERT_TRUE(CastNorth());
        ASSERT_TRUE(AwaitTurnChange());
        rates.push_back(Hero()->GetAtkMagicDamageRate());
    }
    // The rates are the skill's own record's, not the defaults of a drive without one.
    EXPECT_EQ(rates, (std::vector<float>{1.25f, 1.5f, 1.8f, 1.8f}));
}

TEST_F(ElementSpellTest, SunFlowerStandsOppositeTheFlickAndItsSunlightStrikesRoundTheMiddle)
{
    ASSERT_TRUE(Begin(SkillInfo::SUN_FLOWER, {{.At = {-2, 1}, .Hp = StrongHp}, {.At = {3, -1}, .Hp = StrongHp}}));
    ASSERT_TRUE(CastNorth());
    std::optional<Vec3> planted;
    std::vector<Om0904::OM0904_STATE> states;
    ASSERT_TRUE(Await(
        [&] {
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::OM))
            {
                const Ref<Om0904> flower = unit.As<Om0904>();
                if (!flower)
                    continue;
                planted = planted ? planted : flower->Position;
                if (states.empty() || states.back() != flower->state)
                    states.push_back(flower->state);
            }
            return !IsBattle();
        },
        1800));
    ASSERT_TRUE(planted);
    // It stands across the arena's middle from where the flick aims, whatever the caster's place.
    const Vec3 across = -Hero()->FlickDir * 6;
    EXPECT_NEAR(planted->x, across.x, 0.01f);
    EXPECT_NEAR(planted->z, across.z, 0.01f);
    using enum Om0904::OM0904_STATE;
    EXPECT_EQ(states, (std::vector{START, LOOP, END, DIE}));
    EXPECT_LT(Enemy(0)->DamageCtrl->HP(), StrongHp);
    EXPECT_LT(Enemy(1)->DamageCtrl->HP(), StrongHp);
}

TEST_F(ElementSpellTest, IncreaseThrowsTwelveKnivesAndItsFinalStrikeReachesOnlyWhomTheyStruck)
{
    // The second enemy stands aside from the knives' way, well within the final strike's reach.
    ASSERT_TRUE(Begin(SkillInfo::INCREASE, {{.At = {0, 2}, .Hp = StrongHp}, {.At = {6, -4}, .Hp = StrongHp}}));
    ASSERT_TRUE(CastNorth());
    std::set<const ShlBase*> knives;
    ASSERT_TRUE(Await(
        [&] {
            for (const Ref<ShlBase>& knife : ShellsIn("Wait"))
                knives.insert(knife.Get());
            return !IsBattle();
        },
        1800));
    EXPECT_EQ(knives.size(), 12u);
    EXPECT_LT(Enemy(0)->DamageCtrl->HP(), StrongHp);
    EXPECT_EQ(Enemy(1)->DamageCtrl->HP(), StrongHp);
}

TEST_F(ElementSpellTest, MaryokuKakuseiRaisesMagicByItsOwnRecordWhenCastByTouch)
{
    // The flick's smash selects a skill of its own while the cast runs; the cast still finds its record.
    ASSERT_TRUE(Begin(SkillInfo::MARYOKU_KAKUSEI, {{.At = {0, 6}}}));
    ASSERT_TRUE(CastNorth());
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Hero()->BuffParam->GetValue(SkillEffectID::MAGIC_PERUP), 3000);
}

TEST_F(ElementSpellTest, AutoBattleDrivesTheMagicianUpToTheThirdLevelAndNoFurther)
{
    BattlePlan plan{.Party = {{.Model = "pl0007",
                               .At = {0, -4},
                               .Hp = StrongHp,
                               .Skills = {SkillInfo::OVER_DRIVE * 10 + 1, SkillInfo::FIRE_BALL * 10 + 1}}}};
    plan.Stages = {{.Enemies = {{.At = {0, 3}, .Hp = 9000000, .FirstWait = 99}}}};
    ASSERT_TRUE(Start(plan));
    int drives = 0;
    int casts = 0;
    Hero()->OnExecuteSkill.Add(Hero().Get(), [&](SkillInfo::SKILL_ID skill) {
        ++casts;
        drives += skill == SkillInfo::OVER_DRIVE ? 1 : 0;
    });
    ASSERT_TRUE(Press("AutoBattle"));
    ASSERT_TRUE(Await(
        [&] {
            Hero()->Mana = FullMana;
            return casts >= 8;
        },
        20000));
    EXPECT_EQ(drives, 3);
}

/// Cases that compare a spell's plain and legendary variants.
class ElementSpellVariantTest : public ElementSpellTest, public testing::WithParamInterface<bool>
{
};

TEST_P(ElementSpellVariantTest, LegendaryAquaTornadoCarriesItsCasterToTheEnemy)
{
    const bool isLegendary = GetParam();
    ASSERT_TRUE(Begin(SkillInfo::AQUA_TORNADO, {{.At = {0, 2}, .Hp = StrongHp}}, isLegendary));
    const Vec3 start = Hero()->Position;
    ASSERT_TRUE(CastNorth());
    ASSERT_TRUE(AwaitTurnChange());
    const float travelled = (Hero()->Position - start).Length();
    if (isLegendary)
        EXPECT_GT(travelled, 4) << "the rider stays where it cast";
    else
        EXPECT_LT(travelled, 1) << "the plain caster moves";
    EXPECT_LT(Enemy()->DamageCtrl->HP(), StrongHp);
}

TEST_P(ElementSpellVariantTest, LegendaryPhoenixBlessesItsCasterToRiseAgain)
{
    const bool isLegendary = GetParam();
    ASSERT_TRUE(Begin(SkillInfo::PHOENIX, {{.At = {0, 2}, .Hp = StrongHp}}, isLegendary));
    ASSERT_TRUE(CastNorth());
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_LT(Enemy()->DamageCtrl->HP(), StrongHp);
    EXPECT_EQ(Hero()->BuffParam->IsBuff(SkillEffectID::RESURRECT), isLegendary);
}

INSTANTIATE_TEST_SUITE_P(, ElementSpellVariantTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Legendary" : "Plain"; });

TEST_F(ElementSpellTest, AquaGeyserThrowsEachEnemyOutOfTheJetToItsOwnSide)
{
    ASSERT_TRUE(Begin(SkillInfo::AQUA_GEYSER, {{.At = {-0.4f, 0}, .Hp = StrongHp}, {.At = {0.4f, 4}, .Hp = StrongHp}}));
    ASSERT_TRUE(CastNorth());
    // Where each first lies clear of the jet: a throw that reaches the side wall brings the body back across the
    // jet, so where it ends says nothing of the side it was thrown to.
    std::array<std::optional<float>, 2> clear;
    ASSERT_TRUE(Await([&] {
        for (size_t index = 0; index < clear.size(); ++index)
        {
            const float x = Enemy(static_cast<int>(index))->Position.x;
            if (!clear[index] && std::abs(x) > 1)
                clear[index] = x;
        }
        return !IsBattle();
    }));
    EXPECT_LT(clear[0].value_or(0), -1);
    EXPECT_GT(clear[1].value_or(0), 1);
    EXPECT_LT(Enemy(0)->DamageCtrl->HP(), StrongHp);
    EXPECT_LT(Enemy(1)->DamageCtrl->HP(), StrongHp);
}

/// A flick's direction, and which of the two enemies lies along it.
struct Aim
{
    Vec2 Direction;
    int Along = 0;
};

void PrintTo(const Aim& aim, std::ostream* out)
{
    *out << "flick (" << aim.Direction.x << ", " << aim.Direction.y << ") at enemy " << aim.Along;
}

class ThunderStormTest : public ElementSpellTest, public testing::WithParamInterface<Aim>
{
};

// One enemy stands ahead of the caster and one off to its right; whichever the flick points at takes the whole storm,
// and the other, outside the storm's cone, none of it.
TEST_P(ThunderStormTest, LegendaryThunderStormDropsFiveBoltsAroundTheEnemyAlongTheFlick)
{
    const Aim aim = GetParam();
    ASSERT_TRUE(Begin(SkillInfo::THUNDER_STORM, {{.At = {0, 3}, .Hp = StrongHp}, {.At = {6, -3}, .Hp = StrongHp}},
                      /*isLegendary=*/true));
    const Ref<EnemyBase> target = Enemy(aim.Along);
    const Ref<EnemyBase> spared = Enemy(1 - aim.Along);
    ASSERT_TRUE(ChooseFirstSkill());
    Flick(aim.Direction);
    std::set<const ShlBase*> bolts;
    std::vector<float> reaches;
    ASSERT_TRUE(Await(
        [&] {
            for (const Ref<ShlBase>& bolt : ShellsIn("Blast"))
            {
                if (bolts.insert(bolt.Get()).second)
                    reaches.push_back((bolt->Position - target->Position).Length());
            }
            return !IsBattle();
        },
        1800));
    ASSERT_EQ(reaches.size(), 5u);
    for (const float reach : reaches)
        EXPECT_NEAR(reach, 2, 0.01f);
    EXPECT_EQ(spared->DamageCtrl->HP(), StrongHp);
}

INSTANTIATE_TEST_SUITE_P(, ThunderStormTest, testing::Values(Aim{{0, 1}, 0}, Aim{{1, 0}, 1}),
                         [](const auto& info) { return info.param.Along == 0 ? "Ahead" : "ToTheRight"; });

TEST_F(ElementSpellTest, HellFireSweepsOverTheWholeArena)
{
    ASSERT_TRUE(Begin(SkillInfo::HELL_FIRE, {{.At = {-3, 5}, .Hp = StrongHp}, {.At = {4, -7}, .Hp = StrongHp}}));
    ASSERT_TRUE(CastNorth());
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_LT(Enemy(0)->DamageCtrl->HP(), StrongHp);
    EXPECT_LT(Enemy(1)->DamageCtrl->HP(), StrongHp);
    EXPECT_TRUE(Enemy(1)->IsBurning());
}

} // namespace element_spell_test

namespace element_spell_test
{
// The crab boss resists burns by four tenths and forgets a little of its gauge each turn; a fire ball's blast still
// sets it alight within four casts in a row, though not at the first, and the burn then holds over the next turns.
TEST_F(ElementSpellTest, FourFireBallsInARowSetTheCrabBossAlight)
{
    ASSERT_TRUE(Begin(SkillInfo::FIRE_BALL, {{.Model = "em008_01",
                                              .At = {0, 4},
                                              .Hp = StrongHp,
                                              .FirstWait = 20,
                                              .Wait = 20,
                                              .IsBoss = true,
                                              .AppearType = 801}}));
    std::vector<bool> burning;
    for (int cast = 0; cast < 5; ++cast)
    {
        ASSERT_TRUE(AwaitPlayerTurn());
        ASSERT_TRUE(CastNorth());
        ASSERT_TRUE(AwaitTurnChange());
        burning.push_back(Enemy(0)->IsBurning());
    }
    const auto alight = std::ranges::find(burning, true) - burning.begin();
    EXPECT_GT(alight, 0) << "the crab's resistance let the first cast set it alight";
    EXPECT_LE(alight, 3) << "four casts in a row did not set the crab alight";
    EXPECT_TRUE(std::all_of(burning.begin() + std::min<ptrdiff_t>(alight, 4), burning.end(), std::identity{}))
        << "the burn went out before the fifth cast";
    EXPECT_EQ(Enemy(0)->StateParam->Get(StateID::BURNING), StatusManager::STATE_RATE100);
}
} // namespace element_spell_test
