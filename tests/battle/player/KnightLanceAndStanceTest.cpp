/*
 * Plays the knight's skills through whole battles and judges them by what is left on the units:
 * health lost, buffs held, hate targets and positions. Each test calls Choose, which gives the
 * first hero the knight's model and one skill, starts the plan and selects that skill. A flick
 * then casts it, and AwaitTurnChange lets the turn run out before the results are read. Where an
 * effect shows only midway, the test steps frames or waits for a state first. Hero and Enemy reach
 * into the battle the fixture runs, so a failed start has to end the test.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/skill/knight/SkillParamColdRain.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

namespace knight_lance_and_stance_test
{
using support::BattlePlan;
using ID = SkillEffectID::SKILL_EFFECT;

constexpr auto Knight = "pl0003";

class KnightLanceAndStanceTest : public support::BattleFixture
{
protected:
    /// Starts a battle in which the first hero, a knight, has chosen the skill at the level.
    [[nodiscard]] Outcome Choose(SkillInfo::SKILL_ID skill, BattlePlan plan, int level = 1, bool isLegendary = false)
    {
        plan.Party.front().Model = Knight;
        // The last digit of a skill id is its level: skill 12 at level 3 would be 123. The plan is
        // a copy, so the caller's stays as it was, but it must name at least one hero.
        plan.Party.front().Skills = {skill * 10 + level};
        if (Outcome started = Start(plan); !started)
            return started;
        // The hero exists only once the battle has started, so the passive goes in here, and
        // before the choice so that the cast finds it. It takes over the last passive slot, and
        // its id ends in 1 at any skill level.
        if (isLegendary)
            Hero()->PassiveId.back() = skill * 10 + 1;
        return ChooseFirstSkill();
    }

    // Measured from full health, so health taken away with SetHP counts as loss just as a blow
    // does.
    static int64_t Loss(Ref<UnitBase> unit) { return unit->DamageCtrl->HPMax() - unit->DamageCtrl->HP(); }
};

// Pairs a stance with the effect it must leave on the party.
class AuraStanceTest : public KnightLanceAndStanceTest,
                       public testing::WithParamInterface<std::pair<SkillInfo::SKILL_ID, ID>>
{
};

TEST_P(AuraStanceTest, StrengthensEveryLivingMemberOnceAndSparesTheFallen)
{
    const auto [skill, effect] = GetParam();
    ASSERT_TRUE(Choose(skill, {.Party = {{.At = {0, -4}}, {.At = {3, -5}}, {.At = {-3, -5}}}}));
    // Health and the dead flag are both set by hand, as no blow is struck, and before the flick,
    // so that the third member has already fallen when the stance is cast.
    Hero(2)->DamageCtrl->SetHP(0);
    Hero(2)->IsDead = true;
    Flick();
    ASSERT_TRUE(AwaitTurnChange());
    Photo(engine::Format("aura{}", static_cast<int>(skill)));
    for (const int slot : {0, 1})
    {
        EXPECT_EQ(Hero(slot)->BuffParam->GetValue(effect), 2500) << "member " << slot;
        // The value alone would not show another buff lying beside the right one; a count of one
        // does.
        EXPECT_EQ(Hero(slot)->BuffParam->Count(), 1) << "member " << slot;
    }
    EXPECT_FALSE(Hero(2)->BuffParam->IsBuff(effect));
}

INSTANTIATE_TEST_SUITE_P(Knight, AuraStanceTest,
                         testing::Values(std::pair{SkillInfo::KOURIN_NO_JIN, ID::DEF_PERUP},
                                         std::pair{SkillInfo::MASYOU_NO_JIN, ID::MAGIC_PERUP}));

// Pairs a skill level with the defence value expected from it, where 0 means no hardening.
class FortressTest : public KnightLanceAndStanceTest, public testing::WithParamInterface<std::pair<int, int>>
{
};

TEST_P(FortressTest, DrawsTheEnemyAndHardensTheKnightFromLevelThree)
{
    const auto [level, defenceUp] = GetParam();
    ASSERT_TRUE(Choose(SkillInfo::FORTRESS, {.Party = {{.At = {0, -3}}, {.At = {3, -5}}}}, level));
    Flick();
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Enemy()->HateTargetUnit, Hero(0));
    EXPECT_EQ(Hero()->BuffParam->GetValue(ID::DEF_PERUP), defenceUp);
}

INSTANTIATE_TEST_SUITE_P(Knight, FortressTest, testing::Values(std::pair{1, 0}, std::pair{3, 10000}));

/// Whether the knight holds the skill's legendary effect.
class LegendaryLanceTest : public KnightLanceAndStanceTest, public testing::WithParamInterface<bool>
{
};

TEST_P(LegendaryLanceTest, SlasterThrowsItsVictimAsideAndOnlyTheLegendaryLanceWeakensIt)
{
    const bool isLegendary = GetParam();
    ASSERT_TRUE(Choose(SkillInfo::SLASTER, {.Party = {{.At = {0, -4}}}, .Stages = {{.Enemies = {{.At = {1.0f, 0}}}}}},
                       1, isLegendary));
    Flick();
    // The direction is read as soon as health is lost, so that it belongs to the blow that has
    // just landed and not to something later in the turn.
    ASSERT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 900));
    // The enemy, a little east of the dash's line, is thrown east rather than along the dash.
    const Vec3 thrown = Enemy()->DamageCtrl->DamageDir;
    // Holds only for a throw within 45 degrees of east: (0.9, 0.4) passes, while (0.4, 0.9) and
    // any throw to the west fail.
    EXPECT_GT(thrown.x, std::abs(thrown.z));
    ASSERT_TRUE(AwaitTurnChange());
    // The weakening is a negative amount of the damage-up effect, and the plain lance must leave
    // 0.
    EXPECT_EQ(Enemy()->BuffParam->GetValue(ID::DAMAGE_UP_PER), isLegendary ? -2000 : 0);
}

TEST_P(LegendaryLanceTest, OnlyTheLegendarySpinningFangHealsByHalfTheDamageDealt)
{
    const bool isLegendary = GetParam();
    ASSERT_TRUE(Choose(SkillInfo::SPINNING_FANG, {.Party = {{.At = {0, -2}}}}, 1, isLegendary));
    // At half health there is room for the healing to show.
    Hero()->DamageCtrl->SetHP(Hero()->DamageCtrl->HPMax() / 2);
    const int64_t hpBefore = Hero()->DamageCtrl->HP();
    Flick();
    ASSERT_TRUE(AwaitTurnChange());
    const int64_t dealt = Loss(Enemy());
    // Half of 1 rounds down to 0, which would make the legendary fang look like the plain one.
    ASSERT_GT(dealt, 1);
    // Whole-number halves: 301 dealt must heal exactly 150. The equality also needs the knight to
    // take no harm before this point.
    EXPECT_EQ(Hero()->DamageCtrl->HP() - hpBefore, isLegendary ? dealt / 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Knight, LegendaryLanceTest, testing::Bool());

TEST_F(KnightLanceAndStanceTest, LunaticThrustsAuraTurnsWhomItTouchesOnTheKnight)
{
    ASSERT_TRUE(Choose(SkillInfo::LUNATIC_THRUST,
                       {.Party = {{.At = {0, -3}}, {.At = {3, -6}}},
                        .Stages = {{.Enemies = {{.At = {0, 0}}, {.At = {2.5f, -1.5f}}, {.At = {-8, 8}}}}}}));
    Flick();
    ASSERT_TRUE(AwaitTurnChange());
    Photo("lunatic_thrust");
    // The first two enemies stand close to the knight's path and must both be touched; the third,
    // at (-8, 8), is the control.
    for (const int near : {0, 1})
    {
        EXPECT_EQ(Enemy(near)->HateTargetUnit, Hero(0)) << "enemy " << near;
        EXPECT_TRUE(Enemy(near)->BuffParam->IsBuff(ID::HATE_PLUS)) << "enemy " << near;
    }
    EXPECT_FALSE(Enemy(2)->BuffParam->IsBuff(ID::HATE_PLUS)) << "out of the aura's reach";
}
} // namespace knight_lance_and_stance_test

namespace knight_lance_and_stance_test
{
/// How hard the knight flicks its javelin, and whether it then reaches an enemy six metres ahead.
class JavelinTest : public KnightLanceAndStanceTest, public testing::WithParamInterface<std::pair<float, bool>>
{
};

// The enemy stands at the same distance in both runs, so the flick alone decides: 90 pixels a
// frame must hurt it and 30 must leave it whole.
TEST_P(JavelinTest, FallsOnThePointThatTheFlicksStrengthSets)
{
    const auto [pixelsPerFrame, reaches] = GetParam();
    ASSERT_TRUE(
        Choose(SkillInfo::JAVELIN_THROW, {.Party = {{.At = {0, -4}}}, .Stages = {{.Enemies = {{.At = {0, 2}}}}}}));
    Flick({0, 1}, pixelsPerFrame);
    support::RunFrames(30);
    Photo(engine::Format("javelin{}", static_cast<int>(pixelsPerFrame)));
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Loss(Enemy()) > 0, reaches) << "flick level " << Hero()->FlickLevel;
}

INSTANTIATE_TEST_SUITE_P(Knight, JavelinTest, testing::Values(std::pair{90.0f, true}, std::pair{30.0f, false}));
} // namespace knight_lance_and_stance_test

namespace knight_lance_and_stance_test
{
TEST_F(KnightLanceAndStanceTest, ColdRainFallsAheadOfTheKnightAndCountsEachEnemysHits)
{
    ASSERT_TRUE(Choose(SkillInfo::COLD_RAIN,
                       {.Party = {{.At = {0, -3}}}, .Stages = {{.Enemies = {{.At = {0, 1}}, {.At = {0, -7}}}}}}));
    Flick();
    support::RunFrames(130); // past the cut-in, into the rain
    Photo("cold_rain");
    ASSERT_TRUE(AwaitTurnChange());
    // The cast gives null when the slot holds another kind of parameter, hence the check before
    // the hit list is read.
    const Shared<SkillParamColdRain> rain = Hero()->SkillParam[PlayerBase::SKILL1].As<SkillParamColdRain>();
    ASSERT_TRUE(rain);
    // A unit missing from the list counts as 0 hits, so an enemy that was never struck needs no
    // entry.
    const auto countOf = [&](Ref<UnitBase> unit) {
        const auto found = std::ranges::find(rain->hitDataList, unit, &SkillParamColdRain::HitData::Unit);
        return found == rain->hitDataList.end() ? 0 : found->HitCount;
    };
    EXPECT_GT(countOf(Enemy(0)), 1) << "several drops strike the enemy ahead";
    // Both enemies start four metres from the knight at z -3, one at z 1 and one at z -7, so only
    // the side they stand on tells them apart.
    EXPECT_EQ(Loss(Enemy(1)), 0) << "nothing falls behind the knight";
    EXPECT_EQ(countOf(Enemy(1)), 0);
}
} // namespace knight_lance_and_stance_test

namespace knight_lance_and_stance_test
{
/// Where the enemy stands, and whether the knight's leap ends on it.
struct Dive
{
    // A point on the ground: its y is the z of a unit's position.
    Vec2 EnemyAt;
    bool IsStruck = false;
};

class DeadDiveTest : public KnightLanceAndStanceTest, public testing::WithParamInterface<Dive>
{
};

TEST_P(DeadDiveTest, LeapsShortOfTheFlickPointUnlessItsBlowLandsFirst)
{
    constexpr float Start = -4;
    const Dive dive = GetParam();
    ASSERT_TRUE(Choose(SkillInfo::DEADLY_DIVE,
                       {.Party = {{.At = {0, Start}}}, .Stages = {{.Enemies = {{.At = dive.EnemyAt}}}}}));
    Flick();
    support::RunFrames(60);
    Photo(engine::Format("dead_dive{}", dive.IsStruck));
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Loss(Enemy()) > 0, dive.IsStruck);
    // A leap that strikes ends short of the enemy's z. One that does not is worked out from the
    // flick: at level 0.5 the reach is 5.25, so the landing is -4 + 5.25 - 1.3 = -0.05.
    if (dive.IsStruck)
        EXPECT_LT(Hero()->Position.z, dive.EnemyAt.y);
    else // the flick's strength sets a reach from 2.5 to 8, and the leap lands 1.3 short of it
        EXPECT_NEAR(Hero()->Position.z, Start + engine::Lerp(2.5f, 8.0f, Hero()->FlickLevel) - 1.3f, 0.1f);
}

// The first enemy is six metres off to the side of the leap; the second is on its line, 6.5 ahead
// of the start.
INSTANTIATE_TEST_SUITE_P(Knight, DeadDiveTest, testing::Values(Dive{{6, 0}, false}, Dive{{0, 2.5f}, true}));
} // namespace knight_lance_and_stance_test

namespace knight_lance_and_stance_test
{
TEST_F(KnightLanceAndStanceTest, GigaSpiralDrawsOnlyTheEnemiesAheadOntoItsLine)
{
    ASSERT_TRUE(Choose(SkillInfo::GIGA_SPIRAL,
                       {.Party = {{.At = {0, -6}}}, .Stages = {{.Enemies = {{.At = {3, 6}}, {.At = {-3, -6}}}}}}));
    Flick();
    // The skill runs in a machine of its own beside the hero's. Waiting for its spiral state puts
    // the first measurement at the start of the pull, not in the wind-up.
    ASSERT_TRUE(Await([] { return Hero()->SubFsm[PlayerBase::SKILL1]->CurrentState().Name == "Spiral"; }, 900));
    // Only the sideways gap counts, as the line runs along z: an enemy 3 to the side must be less
    // than 2 away after the 40 frames.
    const float aheadBefore = std::abs(Enemy(0)->Position.x - Hero()->Position.x);
    const Vec3 behindBefore = Enemy(1)->Position;
    support::RunFrames(40);
    Photo("giga_spiral");
    EXPECT_LT(std::abs(Enemy(0)->Position.x - Hero()->Position.x), aheadBefore - 1) << "drawn toward the line";
    EXPECT_EQ(Enemy(1)->Position, behindBefore) << "behind the knight";
    ASSERT_TRUE(AwaitTurnChange());
}
} // namespace knight_lance_and_stance_test

namespace knight_lance_and_stance_test
{
TEST_F(KnightLanceAndStanceTest, ShiningStageMarksTheEnemiesOnItUntilTheKnightsNextTurn)
{
    ASSERT_TRUE(Choose(SkillInfo::SHINING_STAGE, {.Party = {{.At = {0, -5}}, {.At = {4, -6}}},
                                                  .Stages = {{.Enemies = {{.At = {3.5f, 0}}, {.At = {-6, 7}}}}}}));
    Flick();
    support::RunFrames(110);
    Photo("shining_stage");
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_TRUE(Enemy(0)->BuffParam->IsBuff(ID::SHINING_STAGE_CRITICAL)) << "on the stage";
    EXPECT_FALSE(Enemy(1)->BuffParam->IsBuff(ID::SHINING_STAGE_CRITICAL)) << "off the stage";
    // The party's other member has to act before the knight's turn comes round again, and the
    // stage is expected to close only then.
    ASSERT_TRUE(PlayTurn({-0.5f, 1}));
    ASSERT_TRUE(Await([] { return GameMain::Instance()->ActivePlayer() == Hero(0); }));
    support::RunFrames(2);
    EXPECT_FALSE(Enemy(0)->BuffParam->IsBuff(ID::SHINING_STAGE_CRITICAL)) << "the stage has closed";
}
} // namespace knight_lance_and_stance_test
