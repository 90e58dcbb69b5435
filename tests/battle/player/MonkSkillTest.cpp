/*
 * Casts the monk's skills in simulated battles and checks what they do to HP, buffs, flags and
 * positions. A case describes the field in a BattlePlan, lets StartWith put the monk and its skill
 * in the first place, then chooses the skill, flicks, and polls the battle with Await until an
 * effect shows or a frame limit runs out. Singletons such as GameMain and UnitManager are read
 * directly, so a case that changes shared state has to put it back. The legendary variants rewrite
 * the monk's last PassiveId after the battle has started. The last suite flicks nothing and lets
 * the auto battle cast the skill.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffData.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/monk/BigChefActs.h"
#include "battle/shell/support/ShlRescueAnchor.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "support/BattleFixture.h"
#include "support/engine/EngineTest.h"

#include <algorithm>
#include <array>
#include <bit>

namespace monk_skill_test
{
using support::BattlePlan;

constexpr const char* MonkModel = "pl0009";

// The parameterised suites below derive from this fixture too, so a change to StartWith reaches
// them as well.
class MonkSkillTest : public support::BattleFixture
{
protected:
    /// Starts a battle whose first hero, a monk, knows the skill at level 1.
    [[nodiscard]] Outcome StartWith(SkillInfo::SKILL_ID skill, BattlePlan plan)
    {
        StartSystems();
        // The plan is a copy, so a caller's plan stays as it was. Its Party must hold at least one
        // hero, since front() of an empty list is undefined.
        plan.Party.front().Model = MonkModel;
        // The id is the skill's number times ten plus the level: skill 12 at level 1 would be 121.
        // The legendary cases build their passive ids in the same way.
        plan.Party.front().Skills = {skill * 10 + 1};
        return Start(plan);
    }

    static int64_t Hp(const Ref<UnitBase>& unit) { return unit->DamageCtrl->HP(); }
};

// Seen from the monk at (0, -3), foes 0 and 3 lie straight ahead, foe 2 about 14 degrees to the
// left and foe 1 about 17 degrees to the right. With room for three feasts, foe 1 is the one
// passed over.
TEST_F(MonkSkillTest, BigChefLeavesTheMonkAtOneHpThrowsSixPiecesAndFeastsOnTheThreeBestAlignedEnemies)
{
    // Four enemies ahead, within 30 degrees of the flick; the one off to the right lies worst in line.
    BattlePlan plan{.Party = {{.At = {0, -3}, .Hp = 20000}, {.At = {3, -3}, .Hp = 20000}},
                    .Stages = {{.Enemies = {{.At = {0, 1}}, {.At = {1.5f, 2}}, {.At = {-1.5f, 3}}, {.At = {0, 5}}}}}};
    ASSERT_TRUE(StartWith(SkillInfo::BIG_CHEF, plan));
    const std::vector<Ref<EnemyBase>> foes{Enemy(0), Enemy(1), Enemy(2), Enemy(3)};

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    int thrown = 0;
    ASSERT_TRUE(Await(
        [&] {
            // The act may run in either manager, and it may be over by the time a foe turns into a
            // feast. Its counter is therefore read at each poll and the highest value kept.
            for (const auto& manager : {Hero()->ActionManager, Hero()->ActionManagerSub})
            {
                if (const auto act = manager ? manager->CurrentAction.As<PlActBigchef>() : nullptr)
                    thrown = std::max(thrown, act->shotCount);
            }
            // The wait ends at the first feast, yet all three are checked right after it without
            // another wait, so they have to turn together.
            return std::ranges::count_if(foes, [](const auto& foe) { return foe->IsBigchef(); }) > 0;
        },
        600));
    Photo("BigChefFeast");
    EXPECT_EQ(Hp(Hero()), 1);
    EXPECT_EQ(thrown, PlActBigchef::SHOTS);
    EXPECT_TRUE(foes[0]->IsBigchef() && foes[2]->IsBigchef() && foes[3]->IsBigchef());
    EXPECT_FALSE(foes[1]->IsBigchef());

    // The ally that strikes a feast with its plain flick eats from it, by 30 % of its HP; the fruit that the blow
    // shakes loose may add a little.
    ASSERT_TRUE(AwaitPlayerTurn());
    ASSERT_EQ(GameMain::Instance()->ActivePlayer(), Hero(1));
    // At half HP the ally has room to gain; at full HP a meal could not be seen.
    Hero(1)->DamageCtrl->SetHP(Hero(1)->DamageCtrl->HPMax() / 2);
    const int64_t hungry = Hp(Hero(1));
    const Vec3 toFeast = (foes[0]->Position - Hero(1)->Position).Normalized();
    Flick({toFeast.x, toFeast.z});
    ASSERT_TRUE(Await([&] { return Hp(Hero(1)) > hungry; }, 300));
    // The cast drops the fraction. With a maximum of 20000 the meal is 6000, so the gain must lie
    // between 6000 and 11999: one meal and perhaps some fruit, but never two meals.
    const auto meal = static_cast<int64_t>(Hero(1)->DamageCtrl->HPMax() * 0.3f);
    // The wait above stops at the first HP gained, whichever source it came from. These frames let
    // the rest arrive before the total is judged.
    support::RunFrames(30);
    EXPECT_GE(Hp(Hero(1)) - hungry, meal);
    EXPECT_LT(Hp(Hero(1)) - hungry, 2 * meal);
}

// The three servings come one after another, so the waits follow their order: first the cure, then
// the damage buff, then the defence buff.
TEST_F(MonkSkillTest, PerfectServiceCuresTheAllyThenRaisesItsDamageAndItsDefence)
{
    BattlePlan plan{.Party = {{.At = {0, -3}, .Hp = 20000}, {.At = {0, 1}, .Hp = 20000}, {.At = {-3, -3}, .Hp = 20000}},
                    .Stages = {{.Enemies = {{.At = {3, 4}}}}}};
    ASSERT_TRUE(StartWith(SkillInfo::PERFECT_SERVICE, plan));
    const Ref<PlayerBase> served = Hero(1);
    // The ally has to burn before the cast, or the wait for the cure would be met at once and
    // prove nothing.
    served->OnBurning();

    EXPECT_TRUE(ChooseFirstSkill());
    Flick({0.2f, 1});
    ASSERT_TRUE(Await([&] { return !served->IsBurning(); }, 300));
    // Checked as soon as the fire is out: the damage buff must belong to a later serving and not
    // arrive with the cure.
    EXPECT_FALSE(served->BuffParam->IsBuff(SkillEffectID::DAMAGE_UP_PER));
    ASSERT_TRUE(Await([&] { return served->BuffParam->IsBuff(SkillEffectID::DAMAGE_UP_PER); }, 300));
    Photo("PerfectServiceSecondServing");
    ASSERT_TRUE(Await([&] { return served->BuffParam->IsBuff(SkillEffectID::DEF_PERUP); }, 300));
    // Both buffs are read only after the waits have seen each of them, so GetBuff is asked for
    // buffs that are present.
    for (const auto effect : {SkillEffectID::DAMAGE_UP_PER, SkillEffectID::DEF_PERUP})
    {
        EXPECT_EQ(served->BuffParam->GetBuff(effect)->value, 5000) << effect;
        EXPECT_EQ(served->BuffParam->GetBuff(effect)->turn, 2) << effect;
    }
    // Nobody else is served.
    EXPECT_EQ(Hero(2)->BuffParam->Count(), 0);
    ASSERT_TRUE(AwaitTurnChange());
}

TEST_F(MonkSkillTest, EachElementShieldGuardsOnlyTheAllyAlongTheFlickAgainstItsElement)
{
    // Each skill is paired with the one defence effect it must give. The names differ between the
    // two lists: the ice shield raises the water defence and the leaf shield the wood defence.
    const std::pair<SkillInfo::SKILL_ID, SkillEffectID::SKILL_EFFECT> shields[] = {
        {SkillInfo::FIRE_SHIELD, SkillEffectID::FIRE_DEF_PERUP},
        {SkillInfo::ICE_SHIELD, SkillEffectID::WATER_DEF_PERUP},
        {SkillInfo::LEAF_SHIELD, SkillEffectID::WOOD_DEF_PERUP},
    };
    for (const auto& [skill, guard] : shields)
    {
        SCOPED_TRACE(skill);
        // Each shield gets a battle of its own, so a guard left by the previous one cannot satisfy
        // the wait. Hero 1 stands straight ahead of the monk, hero 2 level with it to the side.
        ASSERT_TRUE(StartWith(skill, {.Party = {{.At = {0, -3}}, {.At = {0, 1}}, {.At = {3, -3}}}}));
        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        ASSERT_TRUE(Await([&] { return Hero(1)->BuffParam->IsBuff(guard); }, 300));
        Photo(engine::Format("ElementShield{}", static_cast<int>(skill)));
        EXPECT_EQ(Hero(1)->BuffParam->GetValue(guard), 4000);
        EXPECT_FALSE(Hero(2)->BuffParam->IsBuff(guard));
        // The caster does not guard itself either.
        EXPECT_FALSE(Hero()->BuffParam->IsBuff(guard));
        ASSERT_TRUE(AwaitTurnChange());
    }
}

TEST_F(MonkSkillTest, GodHammerStrikesTheFoeItRunsUpToAndTheFoeBesideIt)
{
    // Foe 1 stands about 1.6 from foe 0, near enough for the same blow; foe 2 is about 5.7 away
    // from it and must stay unhurt.
    BattlePlan plan{.Party = {{.At = {0, -3}, .Hp = 20000}},
                    .Stages = {{.Enemies = {{.At = {0, 1}}, {.At = {1.2f, 2}}, {.At = {-4, 5}}}}}};
    ASSERT_TRUE(StartWith(SkillInfo::GOD_HAMMER, plan));
    const std::vector<Ref<EnemyBase>> foes{Enemy(0), Enemy(1), Enemy(2)};
    const auto hurt = [](const Ref<EnemyBase>& foe) { return foe->DamageCtrl->HP() < foe->DamageCtrl->HPMax(); };

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([&] { return hurt(foes[0]); }, 600));
    // The wait ends as soon as the first foe is hurt; the one beside it gets four more frames to
    // take its share.
    support::RunFrames(4);
    Photo("GodHammer");
    EXPECT_TRUE(hurt(foes[1]));
    EXPECT_FALSE(hurt(foes[2]));
    ASSERT_TRUE(AwaitTurnChange());
}

TEST_F(MonkSkillTest, JudgementHoldsTheEnemiesInItsReachAndStrikesThemAgainInALateClash)
{
    // From the monk, foes 0 and 1 are 3 and about 3.6 away and within reach; foe 2 is about 8 away
    // and out of it.
    BattlePlan plan{.Party = {{.At = {0, -3}, .Hp = 20000}},
                    .Stages = {{.Enemies = {{.At = {0, 0}}, {.At = {1, 0.5f}}, {.At = {-4, 4}}}}}};
    ASSERT_TRUE(StartWith(SkillInfo::JUDGEMENT, plan));
    const std::vector<Ref<EnemyBase>> foes{Enemy(0), Enemy(1), Enemy(2)};

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([&] { return Hp(foes[0]) < foes[0]->DamageCtrl->HPMax(); }, 300));
    // The HP left after the first strike is the mark for the second one: only a further loss below
    // it counts as the clash.
    const int64_t judged = Hp(foes[0]);
    EXPECT_LT(Hp(foes[1]), foes[1]->DamageCtrl->HPMax());
    int frames = 0;
    ASSERT_TRUE(Await(
        [&] {
            // The predicate doubles as a frame counter, which relies on Await calling it once per
            // frame.
            ++frames;
            if (frames == 120)
                Photo("JudgementHold");
            return Hp(foes[0]) < judged;
        },
        400));
    // The clash comes 250 frames after the strike, less the few that the strike took to land.
    EXPECT_GT(frames, 200);
    // Checked after the clash, so it covers both strikes.
    EXPECT_EQ(Hp(foes[2]), foes[2]->DamageCtrl->HPMax());
    ASSERT_TRUE(AwaitTurnChange());
}

TEST_F(MonkSkillTest, RescueAnchorHaulsTheCaughtAllyBackAndHealsTheMonk)
{
    BattlePlan plan{
        .Party = {{.At = {0, -4}, .Hp = 20000}, {.At = {0.5f, 2}, .Hp = 20000}, {.At = {-3, -4}, .Hp = 20000}},
        .Stages = {{.Enemies = {{.At = {4, 5}}}}}};
    ASSERT_TRUE(StartWith(SkillInfo::RESCUE_ANCHOR, plan));
    const Ref<PlayerBase> ally = Hero(1);
    Hero()->DamageCtrl->SetHP(Hero()->DamageCtrl->HPMax() / 2);
    // The monk's HP is halved first so that the heal has room, and this value is what the exact
    // gain of 800 is measured from.
    const int64_t hurt = Hp(Hero());
    // Each friend gets back its own no-drag flag once the haul is over, the monk's own included.
    Hero()->NoVacuum = true;
    // The caught ally's flag is left unset on purpose. The checks at the end then tell a flag that
    // was given back from one that was merely set, or cleared, for everybody.
    Hero(2)->NoVacuum = true;
    const auto apart = [&] { return engine::Distance(ally->Position, Hero()->Position); };
    // About 6.02 at the start, so the haul is seen under way below 3.01, and near its end below
    // 1.8. The last check allows up to about 2.01, as the two may shift a little after the haul.
    const float before = apart();

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([&] { return apart() < before / 2; }, 300));
    Photo("RescueAnchorHaul");
    ASSERT_TRUE(Await([&] { return apart() < 1.8f; }, 120));
    ASSERT_TRUE(Await([&] { return Hp(Hero()) > hurt; }, 200));
    EXPECT_EQ(Hp(Hero()) - hurt, 800);
    EXPECT_LT(apart(), before / 3);
    ASSERT_TRUE(AwaitTurnChange());
    // The haul must not leave the ally unable to smash once the turn has passed.
    EXPECT_EQ(ally->PlayerFlag & PlayerBase::NO_SMASH, 0);
    EXPECT_TRUE(Hero()->NoVacuum);
    EXPECT_TRUE(Hero(2)->NoVacuum);
    EXPECT_FALSE(ally->NoVacuum);
}

// Covers the other way out for a caught ally: the throwing action no longer knows the anchor, so
// the smash has to come back through the anchor's own end.
TEST_F(MonkSkillTest, AnAllyCaughtByAnAnchorWhoseThrowHasEndedGetsItsSmashBackAsTheAnchorGoes)
{
    BattlePlan plan{
        .Party = {{.At = {0, -4}, .Hp = 20000}, {.At = {0.5f, 2}, .Hp = 20000}, {.At = {-3, -4}, .Hp = 20000}},
        .Stages = {{.Enemies = {{.At = {4, 5}}}}}};
    ASSERT_TRUE(StartWith(SkillInfo::RESCUE_ANCHOR, plan));
    const Ref<PlayerBase> ally = Hero(1);
    // Looks the anchor up afresh at each call and gives an empty Ref when there is none, so the
    // same lambda shows both that it has appeared and that it has gone.
    const auto anchor = [] {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            if (const Ref<ShlRescueAnchor> shell = unit.As<ShlRescueAnchor>())
                return shell;
        }
        return Ref<ShlRescueAnchor>();
    };

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([&] { return anchor() && anchor()->IsHit; }, 300));
    // The catch must have taken the smash away first, or finding it given back at the end would
    // mean nothing.
    ASSERT_NE(ally->PlayerFlag & PlayerBase::NO_SMASH, 0);
    // The throw lets go of its anchor as it ends, and then no haul reaches it.
    anchor()->ParentAction = nullptr;
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_FALSE(anchor());
    EXPECT_EQ(ally->PlayerFlag & PlayerBase::NO_SMASH, 0);
}

TEST_F(MonkSkillTest, PunishmentsHandsDrainTheEnemyForTheMonkAndWithTheLegendForThePartyToo)
{
    for (const bool isLegendary : {false, true})
    {
        SCOPED_TRACE(isLegendary ? "legendary" : "plain");
        BattlePlan plan{.Party = {{.At = {0, -3}, .Hp = 20000}, {.At = {-3, -3}, .Hp = 20000}},
                        .Stages = {{.Enemies = {{.At = {0, 2}}}}}};
        ASSERT_TRUE(StartWith(SkillInfo::PUNISHMENT, plan));
        // The passive is written after StartWith because the hero exists only once the battle has
        // started. Its last slot is overwritten.
        if (isLegendary)
            Hero()->PassiveId.back() = SkillInfo::PUNISHMENT * 10 + 1;
        for (int member = 0; member < 2; ++member)
            Hero(member)->DamageCtrl->SetHP(Hero(member)->DamageCtrl->HPMax() / 2);
        // Read from the monk but used for the ally as well: both have the same maximum and are
        // halved alike.
        const int64_t half = Hp(Hero());

        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        ASSERT_TRUE(Await([] { return Enemy()->DamageCtrl->HP() < Enemy()->DamageCtrl->HPMax(); }, 300));
        Photo(isLegendary ? "PunishmentLegendaryHands" : "PunishmentHands");
        ASSERT_TRUE(Await([&] { return Hp(Hero()) > half; }, 300));
        // The first gain only shows that draining has begun. The totals are compared after the
        // turn, when no hand is left to add to them.
        ASSERT_TRUE(AwaitTurnChange());
        // What a hand hands out is capped, and shared among those it goes to.
        EXPECT_LE(Hp(Hero()) - half, 4 * 666);
        EXPECT_EQ(Hp(Hero(1)) > half, isLegendary);
    }
}

TEST_F(MonkSkillTest, PunishmentsHandsSweepAndDrainAlikeOnDevicesThatDrawAtDifferentRates)
{
    // A shared battle steps by the same time on every device, whatever its display does; so must the hands' slow-downs,
    // or two members see the hands elsewhere and strike at other times.
    const auto play = [this](float frameSeconds) {
        // One entry per shell and frame: x, z and the foe's HP as raw float bits, so runs are
        // compared bit for bit without tolerance. A frame without shells adds nothing, so a shell
        // that comes or goes at another time makes the traces differ too.
        std::vector<std::array<uint32_t, 3>> trace;
        const BattlePlan plan{.Party = {{.At = {0, -3}, .Hp = 20000}}, .Stages = {{.Enemies = {{.At = {0, 2}}}}}};
        EXPECT_TRUE(StartWith(SkillInfo::PUNISHMENT, plan));
        EXPECT_TRUE(ChooseFirstSkill());
        GameMain& game = *GameMain::Instance();
        game.IsMulti = true;
        Flick();
        const Ref<EnemyBase> foe = Enemy();
        const auto record = [&] {
            for (const auto line : {UnitManager::MOVE_LINE::PLAYER_SHELL, UnitManager::MOVE_LINE::PLAYER_SHELL_SUB,
                                    UnitManager::MOVE_LINE::PLAYER_SHELL_SUB2})
            {
                for (const Ref<UnitBase>& shell : UnitManager::Instance()->UnitsOf(line))
                    trace.push_back(std::bit_cast<std::array<uint32_t, 3>>(
                        std::array{shell->Position.x, shell->Position.z, static_cast<float>(foe->DamageCtrl->HP())}));
            }
        };
        // Both runs take the same number of steps and differ only in the frame time handed to
        // RunFrames. Sampling comes before the step, so the state right after the flick is
        // included.
        for (int frame = 0; frame < 150; ++frame)
        {
            record();
            support::RunFrames(1, frameSeconds);
        }
        // GameMain is shared, so the flag is taken back before the next run or test starts.
        game.IsMulti = false;
        EXPECT_LT(foe->DamageCtrl->HP(), foe->DamageCtrl->HPMax());
        return trace;
    };
    const auto atThirty = play(1.0f / 30);
    // Two empty traces would compare equal, so the first must hold something.
    ASSERT_FALSE(atThirty.empty());
    // Compared inside EXPECT_TRUE, so a mismatch reports a plain false instead of printing two
    // long lists of numbers.
    EXPECT_TRUE(atThirty == play(1.0f / 60));
}

TEST_F(MonkSkillTest, ALegendaryRegenerationHealsTheAllyItsCarrierBumpsIntoByAThirdOfItself)
{
    for (const bool isLegendary : {false, true})
    {
        SCOPED_TRACE(isLegendary ? "legendary" : "plain");
        BattlePlan plan{
            .Party = {{.At = {0, -5}, .Hp = 20000}, {.At = {0, -1}, .Hp = 20000}, {.At = {0, 3}, .Hp = 20000}},
            .Stages = {{.Enemies = {{.At = {4, 6}}}}}};
        ASSERT_TRUE(StartWith(SkillInfo::REGENERATE, plan));
        if (isLegendary)
            Hero()->PassiveId.back() = SkillInfo::REGENERATE * 10 + 1;
        // The three heroes stand in one line: the monk blesses the carrier ahead of it, and on its
        // own turn the carrier flicks on into the third.
        const Ref<PlayerBase> carrier = Hero(1);
        const Ref<PlayerBase> bumped = Hero(2);

        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        ASSERT_TRUE(Await([&] { return carrier->BuffParam->IsBuff(SkillEffectID::TURN_RECOVERY_HP_PER); }, 300));
        ASSERT_TRUE(AwaitTurnChange());
        ASSERT_TRUE(AwaitPlayerTurn());
        ASSERT_EQ(GameMain::Instance()->ActivePlayer(), carrier);
        bumped->DamageCtrl->SetHP(bumped->DamageCtrl->HPMax() / 2);
        const int64_t before = Hp(bumped);
        // Worked out before the flick, while the buff is as the carrier holds it at the start of
        // its turn. The share is cut to a whole number here and again after taking the third: 1000
        // per turn would give 333.
        const int perTurn =
            static_cast<int>(static_cast<float>(carrier->DamageCtrl->HPMax()) *
                             static_cast<float>(carrier->BuffParam->GetValue(SkillEffectID::TURN_RECOVERY_HP_PER)) *
                             DamageCtrl::FRACTION);
        Flick({0, 1}, 40);
        ASSERT_TRUE(AwaitTurnChange());
        Photo(isLegendary ? "RegenerationCompanion" : "RegenerationPlain");
        // The exact match also rules out a second heal in the same turn. In the plain run the bump
        // must give nothing at all.
        EXPECT_EQ(Hp(bumped) - before, isLegendary ? static_cast<int>(0.33333334f * static_cast<float>(perTurn)) : 0);
    }
}

TEST_F(MonkSkillTest, TheHawkRushesTheEnemiesAheadNearestFirstAndLeavesAlongTheFlick)
{
    constexpr float LeavingReach = 10; ///< How far past the farthest enemy it is at least seen last.
    // The enemies are listed out of order of distance: foe 1 is about 4 from the monk, foe 2 about
    // 6 and foe 0 is 8. An order taken from the list would therefore fail. Foe 3 lies about 51
    // degrees off the flick.
    BattlePlan plan{.Party = {{.At = {0, -4}, .Hp = 20000}},
                    .Stages = {{.Enemies = {{.At = {0, 4}}, {.At = {0.5f, 0}}, {.At = {-0.5f, 2}}, {.At = {-5, 0}}}}}};
    ASSERT_TRUE(StartWith(SkillInfo::SUPER_LOIN_ILLUSION, plan));
    const std::vector<Ref<EnemyBase>> foes{Enemy(0), Enemy(1), Enemy(2), Enemy(3)};
    const auto hurt = [](const Ref<EnemyBase>& foe) { return foe->DamageCtrl->HP() < foe->DamageCtrl->HPMax(); };
    std::vector<int> order;

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await(
        [&] {
            for (int foe = 0; foe < 4; ++foe)
            {
                // Each foe is noted once, at the first poll that finds it hurt. Two hurt in the
                // same frame are noted by index, not by distance.
                if (hurt(foes[foe]) && std::ranges::count(order, foe) == 0)
                    order.push_back(foe);
            }
            if (order.size() == 1)
                Photo("HawkRush");
            return order.size() == 3;
        },
        600));
    // The nearest goes first; a struck enemy thrown into the next may be struck out of turn.
    EXPECT_EQ(order.front(), 1);
    EXPECT_FALSE(hurt(foes[3]));

    // Then the hawk flies off along the flick, far past the enemies, and is gone before the turn ends.
    const auto hawk = [] {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            // The order of these conditions matters: the state is asked for only when the unit has
            // an Fsm and that is ready.
            if (unit && !unit->IsDead && unit->Fsm && unit->Fsm->IsReady() && unit->Fsm->CurrentState().Name == "Rush")
                return unit;
        }
        return Ref<UnitBase>();
    };
    std::vector<Vec3> path;
    ASSERT_TRUE(Await(
        [&] {
            const Ref<UnitBase> flying = hawk();
            if (flying)
                path.push_back(flying->Position.Flat());
            // An empty path means the hawk has not been seen in this state yet. Without that
            // condition the wait could end before it takes off.
            return !flying && !path.empty();
        },
        900));
    constexpr size_t LastFrames = 10;
    // Keeps the index below from wrapping around, as it is unsigned. With 50 points it compares
    // point 49 with point 39.
    ASSERT_GT(path.size(), LastFrames);
    const Vec3 leaving = path.back() - path[path.size() - 1 - LastFrames];
    // A dot product above 0.99 allows about 8 degrees between the last stretch and the flick.
    EXPECT_GT(engine::Dot(leaving.Normalized(), Vec3::Forward), 0.99f) << leaving.x << ", " << leaving.z;
    // Uses the foe's position at this moment, since the blows may have moved it from where the
    // plan put it.
    EXPECT_GT(path.back().z, foes[0]->Position.z + LeavingReach);
    ASSERT_TRUE(AwaitTurnChange());
}

TEST_F(MonkSkillTest, OnlyTheLegendaryPowerUpsBallGoesOnToTheAllyNearestTheOneItBlessed)
{
    // The third ally is about 36 degrees off the flick and about 3.3 from the second. The plain
    // run shows that the skill itself misses it, so in the legendary run the buff can only have
    // come from the ball.
    for (const bool isLegendary : {false, true})
    {
        SCOPED_TRACE(isLegendary ? "legendary" : "plain");
        // The third stands beside the second, just outside the flick's cone.
        ASSERT_TRUE(StartWith(SkillInfo::POWER_UP, {.Party = {{.At = {0, -4}}, {.At = {0, 0}}, {.At = {3.3f, 0.5f}}}}));
        if (isLegendary)
            Hero()->PassiveId.back() = SkillInfo::POWER_UP * 10 + 1;
        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        ASSERT_TRUE(AwaitTurnChange());
        EXPECT_TRUE(Hero(1)->BuffParam->IsBuff(SkillEffectID::POWER_PERUP));
        EXPECT_EQ(Hero(2)->BuffParam->IsBuff(SkillEffectID::POWER_PERUP), isLegendary);
    }
}

TEST_F(MonkSkillTest, TheLegendaryHealSendsEveryOtherMemberABallThatHealsItAgain)
{
    constexpr int BallsInFlight = 30; ///< Frames from the light's heal to the balls halfway.
    std::vector<int64_t> plainGains;
    // The plain run has to come first: its gains are the measure for the legendary one.
    for (const bool isLegendary : {false, true})
    {
        SCOPED_TRACE(isLegendary ? "legendary" : "plain");
        BattlePlan plan{
            .Party = {{.At = {0, -4}, .Hp = 20000}, {.At = {3, -2}, .Hp = 20000}, {.At = {-3, -1}, .Hp = 20000}},
            .Stages = {{.Enemies = {{.At = {0, 5}}}}}};
        ASSERT_TRUE(StartWith(SkillInfo::HEAL, plan));
        if (isLegendary)
            Hero()->PassiveId.back() = SkillInfo::HEAL * 10 + 1;
        std::vector<int64_t> hurt;
        for (int member = 0; member < 3; ++member)
        {
            // A quarter of the maximum leaves room for two heals; one cut short at full HP would
            // spoil the doubled gains expected below.
            Hero(member)->DamageCtrl->SetHP(Hero(member)->DamageCtrl->HPMax() / 4);
            hurt.push_back(Hp(Hero(member)));
        }

        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        if (isLegendary)
        {
            // Waits until the ally has gained as much as in the plain run, which marks the light's
            // heal; the balls come after it.
            ASSERT_TRUE(Await([&] { return Hp(Hero(1)) - hurt[1] >= plainGains[1]; }, 300));
            support::RunFrames(BallsInFlight);
            Photo("HealBalls");
        }
        ASSERT_TRUE(AwaitTurnChange());
        std::vector<int64_t> gains;
        for (int member = 0; member < 3; ++member)
            gains.push_back(Hp(Hero(member)) - hurt[member]);
        if (!isLegendary)
        {
            EXPECT_GT(gains[0], 0);
            EXPECT_EQ(gains[1], gains[0]);
            plainGains = gains;
            continue;
        }
        // The light heals the monk as before; each of the others is healed by the light and by its ball.
        EXPECT_EQ(gains[0], plainGains[0]);
        EXPECT_EQ(gains[1], 2 * plainGains[1]);
        EXPECT_EQ(gains[2], 2 * plainGains[2]);
    }
}

TEST_F(MonkSkillTest, AHealingFieldLaidUnderAnAllyHealsItAsItSetsOffInItsTurn)
{
    // The ally stands along the flick; the field is laid under it, and touches it only once it moves.
    BattlePlan plan{.Party = {{.At = {0, -4}, .Hp = 20000}, {.At = {0, 0}, .Hp = 20000}},
                    .Stages = {{.Enemies = {{.At = {4, 5}, .FirstWait = 9, .Wait = 9}}}}};
    ASSERT_TRUE(StartWith(SkillInfo::HEAL_FIELD, plan));
    const Ref<PlayerBase> ally = Hero(1);
    // Lowered before the field is laid, so that the unchanged HP after the monk's turn shows that
    // laying it heals nobody by itself.
    ally->DamageCtrl->SetHP(ally->DamageCtrl->HPMax() / 4);
    const int64_t hurt = Hp(ally);

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(AwaitTurnChange());
    Photo("HealingField");
    EXPECT_EQ(Hp(ally), hurt);

    ASSERT_TRUE(AwaitPlayerTurn());
    ASSERT_EQ(GameMain::Instance()->ActivePlayer(), ally);
    Flick({1, 0});
    // The limit of ten frames ties the heal to the ally's setting off, not to a later moment of
    // its turn.
    EXPECT_TRUE(Await([&] { return Hp(ally) > hurt; }, 10));
    ASSERT_TRUE(AwaitTurnChange());
}

// The parameter says whether the monk carries the legendary passive; the foes that burn are the
// same in both cases.
class PartyHealLightTest : public MonkSkillTest, public testing::WithParamInterface<bool>
{
};

TEST_P(PartyHealLightTest, TheHealsLightBurnsTheDemonAndTheUndeadButSparesAnyOtherFoe)
{
    // A goblin, a skeleton and a bat, all far from the monk and in no line of the flick.
    BattlePlan plan{.Party = {{.At = {0, -4}, .Hp = 20000}},
                    .Stages = {{.Enemies = {{.Model = "em001_01", .At = {-4, 4}},
                                            {.Model = "em010_01", .At = {0, 5}},
                                            {.Model = "em026_01", .At = {4, 4}}}}}};
    ASSERT_TRUE(StartWith(SkillInfo::IYASHI_NO_CHOU_MARYOKU, plan));
    if (GetParam())
        Hero()->PassiveId.back() = SkillInfo::IYASHI_NO_CHOU_MARYOKU * 10 + 1;
    const Ref<EnemyBase> goblin = Enemy(0), skeleton = Enemy(1), bat = Enemy(2);
    const auto hurt = [](const Ref<EnemyBase>& foe) { return Hp(foe) < foe->DamageCtrl->HPMax(); };

    EXPECT_TRUE(ChooseFirstSkill());
    Flick({1, 0});
    ASSERT_TRUE(Await([&] { return hurt(skeleton) && hurt(bat); }, 600));
    Photo(GetParam() ? "PartyHealLightLegend" : "PartyHealLight");
    ASSERT_TRUE(AwaitTurnChange());
    // Checked after the turn is over, so that a late hit on the goblin would still be seen.
    EXPECT_FALSE(hurt(goblin));
}

INSTANTIATE_TEST_SUITE_P(, PartyHealLightTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Legendary" : "Plain"; });

class AutoMonkSkillTest : public MonkSkillTest, public testing::WithParamInterface<SkillInfo::SKILL_ID>
{
};

TEST_P(AutoMonkSkillTest, AutoBattleCastsItAndWins)
{
    // The same stage is used twice, so winning takes the auto battle through a change of stage as
    // well.
    const BattlePlan::Stage stage{.Enemies = {{.At = {-1, 1}, .Hp = 1500, .FirstWait = 1, .Wait = 2},
                                              {.At = {2, 3}, .Hp = 1500, .FirstWait = 1, .Wait = 2}}};
    ASSERT_TRUE(
        StartWith(GetParam(), {.Party = {{.At = {0, -4}, .Hp = 20000}, {.At = {3, -5}}}, .Stages = {stage, stage}}));
    bool hasCast = false;
    // The handler notes only the skill under test and, once set, the flag stays set, so a single
    // cast anywhere in the battle is enough.
    Hero()->OnExecuteSkill.Add(Hero().Get(), [&](SkillInfo::SKILL_ID skill) { hasCast |= skill == GetParam(); });
    ASSERT_TRUE(Press("AutoBattle"));
    EXPECT_TRUE(Await(
        [] {
            // Mana is refilled at each poll, so the cast never has to wait for it and the test
            // does not depend on how fast it builds up.
            Hero()->Mana = FullMana;
            return StageCtrl::Instance()->Fsm->CurrentState().Name == "QuestClear";
        },
        20000));
    EXPECT_TRUE(hasCast);
}

INSTANTIATE_TEST_SUITE_P(Skills, AutoMonkSkillTest,
                         testing::Values(SkillInfo::GOD_HAMMER, SkillInfo::JUDGEMENT, SkillInfo::PUNISHMENT,
                                         SkillInfo::SUPER_LOIN_ILLUSION));
} // namespace monk_skill_test
