/*
 * Plays battles in which fighters and monks use their skills, and checks the damage, counters,
 * heals and buffs that follow. StartWith finds the skill's first-level row, gives it to the first
 * hero and starts the battle; a test then chooses the skill, flicks, waits for a sign such as lost
 * health and reads the result. Where a skill's legend matters, the hero's last passive slot is
 * overwritten after the start and before the skill is chosen. Several tests start a fresh battle
 * for each case, so whatever one battle shows must be read before the next begins.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffData.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/FsmComponentActionState.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/skill/archer/CounterArrowAdjustParam.h"
#include "battle/player/skill/fencer/SkillParamSkill1026.h"
#include "battle/player/skill/monk/Skill5022AdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "support/BattleFixture.h"

namespace melee_skill_test
{
using support::BattlePlan;

// Shared ground for the tests below: a start that looks a skill up by its id, and a measure of
// lost health.
class MeleeSkillTest : public support::BattleFixture
{
protected:
    /// Starts a battle whose first hero knows the skill at level 1.
    [[nodiscard]] Outcome StartWith(SkillInfo::SKILL_ID skill, BattlePlan plan)
    {
        // The systems come up first because the row is read from the master data before the battle
        // itself is started. The plan is taken by value, so writing the skill into it leaves a
        // shared plan such as Duel untouched.
        StartSystems();
        const auto row = FirstRow(MasterDataSystem::Instance()->ActiveSkill(), [&](const auto& candidate) {
            return candidate.model_id == skill && candidate.level == 1;
        });
        plan.Party.front().Skills = {row->id};
        return Start(plan);
    }

    // Measured from full health, not from the start of the test: a unit set to half its health
    // already shows a loss of half.
    static int64_t Loss(Ref<UnitBase> unit) { return unit->DamageCtrl->HPMax() - unit->DamageCtrl->HP(); }
};

// Takes a skill and whether its legend is active, so that each skill is tried both ways.
class StrikeTest : public MeleeSkillTest, public testing::WithParamInterface<std::tuple<SkillInfo::SKILL_ID, bool>>
{
};

TEST_P(StrikeTest, HurtsEndsTheTurnAndLeavesNothingChanged)
{
    const auto [skill, isLegendary] = GetParam();
    ASSERT_TRUE(StartWith(skill, {.Party = {{.At = {0, -3}}}}));
    // The last passive slot is overwritten with the skill's id times ten plus one, which switches
    // on the legend for this hero.
    if (isLegendary)
        Hero()->PassiveId.back() = skill * 10 + 1;
    // These two values are noted before the skill is chosen, because a strike may change them
    // while it runs, and they must be back when the next turn begins.
    const int pushSteps = CollisionCollider::Instance()->PushIteration;
    const float rate = Hero()->GetAtkDamageRate();

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 600));
    // The mana is read as soon as the blow has landed. The exact difference shows that the skill
    // was paid for once.
    EXPECT_EQ(Hero()->Mana, FullMana - Hero()->SkillParam[PlayerBase::SKILL1]->UseMana);
    support::RunFrames(12);
    Photo(engine::Format("skill{}", static_cast<int>(skill)));
    ASSERT_TRUE(AwaitPlayerTurn());

    EXPECT_EQ(CollisionCollider::Instance()->PushIteration, pushSteps);
    EXPECT_EQ(Hero()->GetAtkDamageRate(), rate);
    // A body left on this list would still be there in the next turn, so the list must be empty
    // once the strike is over.
    EXPECT_TRUE(Hero()->CollisionManager->ExclusiveList.empty());
}

// Eight skills with and without the legend give sixteen runs.
INSTANTIATE_TEST_SUITE_P(Fencer, StrikeTest,
                         testing::Combine(testing::Values(SkillInfo::BURNING_RUSH, SkillInfo::WHIRL_WIND,
                                                          SkillInfo::FLASH_RUSH, SkillInfo::RISING_SWORD,
                                                          SkillInfo::RAGNA_BRAVE, SkillInfo::REVENGE_COUNTER,
                                                          SkillInfo::HELL_BLAZE_WAVE, SkillInfo::ACID_DOWN),
                                          testing::Bool()));

TEST_F(MeleeSkillTest, WhirlWindPullsTheFoesForItsFirstThirtyFramesOnlyWithItsLegend)
{
    // A foe set down beside the dash, out of the blade's reach but within the pull's, early in the dash and late.
    const auto isDrawnIn = [] {
        // The foe is put back three to the side of the hero for each probe, so the early and the
        // late one start from the same distance although the hero has moved on. Height is left
        // out, and a shift of up to 0.1 does not count as a pull.
        Enemy()->Position = Hero()->Position + Vec3{3, 0, 0};
        const Vec3 placed = Enemy()->Position;
        support::RunFrames(5);
        return (Enemy()->Position - placed).Flat().Length() > 0.1f;
    };
    for (const bool isLegendary : {false, true})
    {
        SCOPED_TRACE(isLegendary);
        ASSERT_TRUE(StartWith(SkillInfo::WHIRL_WIND,
                              {.Party = {{.At = {0, -6}}}, .Stages = {{.Enemies = {{.At = {6, 8}, .FirstWait = 9}}}}}));
        if (isLegendary)
            Hero()->PassiveId.back() = SkillEffectID::WHIRL_WIND_LEGE1;
        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        // The frames are counted from the first movement, not from the flick, so the time before
        // the dash does not spoil the reckoning.
        ASSERT_TRUE(Await([] { return Hero()->Velocity.Length() > 0; }, 60));
        support::RunFrames(5);
        EXPECT_EQ(isDrawnIn(), isLegendary);
        // The first probe covers about frames 5 to 10 of the dash. With 25 more frames the second
        // begins at about 35, past the thirty in which the pull may work, so it must find nothing
        // even with the legend.
        support::RunFrames(25);
        EXPECT_FALSE(isDrawnIn());
        ASSERT_TRUE(AwaitPlayerTurn());
    }
}

TEST_F(MeleeSkillTest, WaveRidersCallShowsTheEffectsOfItsLaterMotionsOnTheWarrior)
{
    ASSERT_TRUE(
        StartWith(SkillInfo::WAVE_RIDER, {.Party = {{.At = {0, -6}}}, .Stages = {{.Enemies = {{.At = {0, 6}}}}}}));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // The wave's own bubbles carry the same name, but they ride the wave, not the warrior.
    const auto onTheWarrior = [] {
        // Three things must hold for one and the same effect: its node is switched on, it follows
        // the hero's node, and its name begins as given. The test of what it follows is the one
        // that leaves out the wave's bubbles.
        return std::ranges::any_of(engine::Scenes::FindComponents<VfxObject>(), [](const Ref<VfxObject>& vfx) {
            return vfx->GetNode()->IsActiveSelf() && vfx->ConstraintTarget == Hero()->GetNode() &&
                   vfx->GetNode()->Name.starts_with("efp_waverider01");
        });
    };
    EXPECT_TRUE(Await(onTheWarrior, 300)) << Describe();
    support::RunFrames(6);
    Photo("wave_rider_call");
    ASSERT_TRUE(AwaitPlayerTurn());
}

// One fencer faces one foe that strikes soon and then rests for many turns, so a test can reckon
// with a single blow.
const BattlePlan Duel{.Party = {{.At = {0, -3}}}, .Stages = {{.Enemies = {{.FirstWait = 1, .Wait = 9}}}}};

TEST_F(MeleeSkillTest, FullCounterCancelsABlowAndStrikesBack)
{
    ASSERT_TRUE(StartWith(SkillInfo::FULL_COUNTER, Duel));
    EXPECT_TRUE(ChooseFirstSkill());
    ASSERT_TRUE(PlayTurn());
    // Taking the stance must not hurt the foe. The loss awaited next can then only come from the
    // answer to its blow.
    EXPECT_EQ(Loss(Enemy()), 0);
    ASSERT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 900));
    Photo("full_counter");
    ASSERT_TRUE(AwaitPlayerTurn());
    // The blow must be cancelled outright, so the hero is still at full health, and the turn
    // played after this shows that the battle goes on as usual.
    EXPECT_EQ(Loss(Hero()), 0);
    EXPECT_TRUE(PlayTurn());
}

TEST_F(MeleeSkillTest, ADodgingStanceDropsOnlyTheBlowsThatItAnswers)
{
    // The air controller dodges although the tuning leaves close blows out, while the arrow
    // controller dodges a close blow only if the tuning names it.
    const std::tuple<const char*, bool, bool> cases[] = {
        // The controller, whether its tuning names close blows, and whether it dodges one.
        {"ShlSkillCtrlAirKilling", false, true},
        {"ShlSkillCtrlCounterArrow", true, true},
        {"ShlSkillCtrlCounterArrow", false, false},
    };
    for (const auto& [controller, countersClose, dodges] : cases)
    {
        SCOPED_TRACE(controller);
        // The full counter's flow is borrowed for all three cases; the tuning and the controller's
        // class name are replaced in it before the skill is chosen.
        ASSERT_TRUE(StartWith(SkillInfo::FULL_COUNTER, Duel));
        const auto tuning = New<CounterArrowAdjustParam>();
        tuning->Turn = 1;
        tuning->IsCounterCloseRange = countersClose;
        // Taken by reference, so the changes reach the skill that the hero really uses and not a
        // copy of it.
        SkillInfo& skill = *Hero()->SkillParam[PlayerBase::SKILL1]->SkillInfo;
        skill.SkillAdjustParam = tuning;
        // The controller is named in the shell setup of the Arm state, so that state has to be
        // found by its name before the class can be replaced.
        const auto arm = std::ranges::find(skill.Fsm->States, "Arm", [](const auto& state) { return state.Name; });
        arm->Datas.front().As<FsmComponentActionState>()->ActParam->Shl.front()->ShlSetup->ClassName = controller;

        EXPECT_TRUE(ChooseFirstSkill());
        ASSERT_TRUE(PlayTurn());
        // A dropped blow may land in the next frame, and this borrowed flow does not step aside.
        const auto stance = Hero()->SubFsm[PlayerBase::SKILL1];
        // The state must be seen before the end of the action is asked about, so that the wait
        // belongs to this stance.
        ASSERT_TRUE(Await([&] { return stance->CurrentState().Name == "Footwork"; }));
        // Either sign settles the matter: lost health means that the blow got through, the end of
        // the action that it was answered.
        ASSERT_TRUE(Await([&] { return Loss(Hero()) > 0 || stance->GetBoolParameter("IsActionEnd"); }));
        EXPECT_EQ(Loss(Hero()) == 0, dodges);
        ASSERT_TRUE(AwaitPlayerTurn());
        // Striking back goes with the dodge: a stance that let the blow through must leave the foe
        // unhurt as well.
        EXPECT_EQ(Loss(Enemy()) > 0, dodges);
    }
}

TEST_F(MeleeSkillTest, BoneBreakHealsItsCasterOnlyWithItsLegendByATwentiethOfTheDamage)
{
    for (const bool isLegendary : {false, true})
    {
        SCOPED_TRACE(isLegendary ? "legendary" : "plain");
        // The large amount of health leaves room for the blows and, once halved, for the whole
        // heal.
        ASSERT_TRUE(StartWith(SkillInfo::BONE_BREAK, {.Party = {{.At = {0, -3}, .Hp = 20000}}}));
        if (isLegendary)
            Hero()->PassiveId.back() = SkillInfo::BONE_BREAK * 10 + 1;
        // A hero at full health could not show a heal, so half is taken away before the skill is
        // used.
        Hero()->DamageCtrl->SetHP(Hero()->DamageCtrl->HPMax() / 2);
        const int64_t before = Hero()->DamageCtrl->HP();

        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        ASSERT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 600));
        // The heal comes as the punch ends, long before the foe's turn.
        static_cast<void>(Await([&] { return Hero()->DamageCtrl->HP() != before; }, 120));
        // The wait before this is allowed to run out, and its result is thrown away: without the
        // legend no heal comes, and 120 frames without a change are what is expected.
        const int64_t healed = Hero()->DamageCtrl->HP() - before;
        // The heal is a twentieth of the damage in whole numbers, but at least 1. A loss of 1230
        // gives 61, while a loss of 15 would give 0 and is raised to 1.
        EXPECT_EQ(healed, isLegendary ? std::max<int64_t>(1, Loss(Enemy()) / 20) : 0);
        ASSERT_TRUE(AwaitPlayerTurn());
    }
}

TEST_F(MeleeSkillTest, ThePartyHealGivesItsSecondLevelAmountsButTheFirstLevelsTurnsToTheUps)
{
    // StartWith always hands out level 1, so this test starts the systems itself and names the
    // skill's second level in the plan.
    StartSystems();
    BattlePlan plan{.Party = {{.At = {0, -3}, .Hp = 20000, .Skills = {SkillInfo::IYASHI_NO_CHOU_MARYOKU * 10 + 2}},
                              {.At = {3, -4}, .Hp = 20000}}};
    ASSERT_TRUE(Start(plan));
    const Ref<PlayerBase> ally = Hero(1);
    ally->DamageCtrl->SetHP(ally->DamageCtrl->HPMax() / 2);
    const int64_t before = ally->DamageCtrl->HP();
    // The expected amounts are read from the skill's own tuning, so a change of those figures does
    // not break the test.
    const auto tuning = Hero()->GetSkillAdjustParam<Skill5022AdjustParam>(SkillInfo::IYASHI_NO_CHOU_MARYOKU, 2);
    ASSERT_TRUE(tuning);

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // The heal and the buffs do not have to arrive in the same frame, so each is awaited in turn
    // before the values are compared.
    ASSERT_TRUE(Await([&] { return ally->DamageCtrl->HP() != before; }, 300));
    EXPECT_EQ(ally->DamageCtrl->HP() - before, tuning->m_RecoveryHpValLv2);
    ASSERT_TRUE(Await([&] { return ally->BuffParam->IsBuff(SkillEffectID::DAMAGE_UP_PER); }, 300));
    Photo("PartyHealInBloom");
    ASSERT_TRUE(Await([&] { return ally->BuffParam->IsBuff(SkillEffectID::DEF_PERUP); }, 300));

    const auto buff = [&](SkillEffectID::SKILL_EFFECT id) { return ally->BuffParam->GetBuff(id); };
    EXPECT_EQ(buff(SkillEffectID::TURN_RECOVERY_HP_PER)->value, tuning->m_RecoveryHpRateLv2);
    EXPECT_EQ(buff(SkillEffectID::TURN_RECOVERY_HP_PER)->turn, tuning->m_NumRegeneTurnLv2);
    EXPECT_EQ(buff(SkillEffectID::DAMAGE_UP_PER)->value, tuning->m_AtkUpRateLv2);
    // The regeneration lasts for the second level's turns, but the two ups take their amount from
    // the second level and their length from the first. Reading the second level's turns here
    // would be the natural mistake.
    EXPECT_EQ(buff(SkillEffectID::DAMAGE_UP_PER)->turn, tuning->m_NumRegeneTurnLv1);
    EXPECT_EQ(buff(SkillEffectID::DEF_PERUP)->value, tuning->m_DefUpRateLv2);
    EXPECT_EQ(buff(SkillEffectID::DEF_PERUP)->turn, tuning->m_NumRegeneTurnLv1);
    // The caster is part of the party that is raised, not just the giver.
    EXPECT_TRUE(Hero()->BuffParam->IsBuff(SkillEffectID::DEF_PERUP));
    ASSERT_TRUE(AwaitPlayerTurn());
}

constexpr const char* MonkModel = "pl0009";

TEST_F(MeleeSkillTest, InnocentHeartHealsTheOthersAndLetsAMonkRegenerateInstead)
{
    BattlePlan plan{.Party = {{.Model = MonkModel, .At = {0, -3}, .Hp = 20000},
                              {.At = {3, -4}, .Hp = 20000},
                              {.Model = MonkModel, .At = {-3, -4}, .Hp = 20000},
                              {.At = {0, -6}, .Hp = 20000}}};
    ASSERT_TRUE(StartWith(SkillInfo::INNOCENT_HEART, plan));
    // All four are brought to half health so that a heal on any of them would show. The last is
    // then brought to zero and marked dead, to see that the skill passes over a fallen ally.
    for (int member = 0; member < 4; ++member)
        Hero(member)->DamageCtrl->SetHP(Hero(member)->DamageCtrl->HPMax() / 2);
    Hero(3)->DamageCtrl->SetHP(0);
    Hero(3)->IsDead = true;
    // The four have the same full health, so this one figure serves as the starting point for
    // everyone still alive.
    const int64_t half = Hero(1)->DamageCtrl->HP();

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([&] { return Hero(1)->DamageCtrl->HP() > half; }, 300));
    // The monk's regeneration is awaited apart from the fencer's heal, since they may come some
    // frames after one another.
    ASSERT_TRUE(Await([&] { return Hero(2)->BuffParam->IsBuff(SkillEffectID::TURN_RECOVERY_HP_PER); }, 60));
    Photo("InnocentHeartLanding");
    // The second monk has the regeneration but no heal at once, and the fencer the reverse. The
    // caster gets no heal either, and the dead ally stays at zero.
    EXPECT_EQ(Hero(2)->DamageCtrl->HP(), half);
    EXPECT_FALSE(Hero(1)->BuffParam->IsBuff(SkillEffectID::TURN_RECOVERY_HP_PER));
    EXPECT_EQ(Hero()->DamageCtrl->HP(), half);
    EXPECT_EQ(Hero(3)->DamageCtrl->HP(), 0);
    ASSERT_TRUE(AwaitPlayerTurn());
}

// The parameter says whether the ally who is blessed is a monk.
class BlessingTest : public MeleeSkillTest, public testing::WithParamInterface<bool>
{
};

TEST_P(BlessingTest, RaisesAnAllysAttackButShieldsAMonk)
{
    const bool isMonk = GetParam();
    BattlePlan plan{.Party = {{.Model = MonkModel, .At = {0, -3}, .Hp = 20000},
                              {.Model = isMonk ? MonkModel : "pl0001", .At = {0, 1}, .Hp = 20000}}};
    ASSERT_TRUE(StartWith(SkillInfo::SHUKUFUKU, plan));
    EXPECT_TRUE(ChooseFirstSkill());
    // The ally stands at (0, 1), straight ahead of the caster, so the flick carries the blessing
    // to it.
    Flick({0, 1});
    // The two effects change places with the ally's model. The one that is withheld is checked as
    // well, so giving both would fail.
    const auto given = isMonk ? SkillEffectID::DAMAGE_CUT_PER : SkillEffectID::POWER_PERUP;
    const auto withheld = isMonk ? SkillEffectID::POWER_PERUP : SkillEffectID::DAMAGE_CUT_PER;
    ASSERT_TRUE(Await([&] { return Hero(1)->BuffParam->IsBuff(given); }, 300));
    Photo(isMonk ? "BlessingOnAMonk" : "BlessingOnAFencer");
    EXPECT_FALSE(Hero(1)->BuffParam->IsBuff(withheld));
    ASSERT_TRUE(AwaitPlayerTurn());
}

INSTANTIATE_TEST_SUITE_P(ToAMonkOrNot, BlessingTest, testing::Bool());

TEST_F(MeleeSkillTest, CureRidsTheAllyOfEveryAilmentAndTheGravityOnIt)
{
    BattlePlan plan{.Party = {{.Model = MonkModel, .At = {0, -3}, .Hp = 20000}, {.At = {0, 1}, .Hp = 20000}}};
    ASSERT_TRUE(StartWith(SkillInfo::CURE, plan));
    const Ref<PlayerBase> ally = Hero(1);
    ally->OnBurning();
    // With the resistance at zero, a value of 100 is enough to poison the ally; an ally that
    // resisted would leave the cure nothing to remove.
    ally->UnitParam->StateResist[StatusManager::STATE::POISON] = 0;
    ally->StatusManager->AddStateValue_basedouble(StatusManager::STATE::POISON, 100, false);
    ally->BuffManager->AddBuff(ally, SkillEffectID::GRAVITY_CONTROL, 1, 3, 0, BuffData::DEC_TYPE::NONE);
    // Both ailments must be there before the cure is cast, or the checks after it would pass
    // without the skill having done anything.
    ASSERT_TRUE(ally->IsBurning() && ally->StatusManager->IsPoison());

    EXPECT_TRUE(ChooseFirstSkill());
    Flick({0, 1});
    // The end of the burning marks the moment when the cure lands, and the poison and the gravity
    // must be gone by then too.
    ASSERT_TRUE(Await([&] { return !ally->IsBurning(); }, 300));
    Photo("CureLanding");
    EXPECT_FALSE(ally->StatusManager->IsPoison());
    EXPECT_FALSE(ally->BuffParam->IsBuff(SkillEffectID::GRAVITY_CONTROL));
    ASSERT_TRUE(AwaitPlayerTurn());
}

TEST_F(MeleeSkillTest, TheHydraPutsOutABurningAllyBesideTheMonkAndThrowsBackTheFoe)
{
    // The ally is 1.5 beside the monk and the foe 2 ahead, so one cast has both within its reach.
    // The foe's large health lets it survive being struck.
    BattlePlan plan{.Party = {{.Model = MonkModel, .At = {0, -3}, .Hp = 20000}, {.At = {1.5f, -3}, .Hp = 20000}},
                    .Stages = {{.Enemies = {{.At = {0, -1}, .Hp = 100000, .FirstWait = 9}}}}};
    ASSERT_TRUE(StartWith(SkillInfo::FIRE_HYDRA, plan));
    const Ref<PlayerBase> ally = Hero(1);
    ally->OnBurning();
    ASSERT_TRUE(ally->IsBurning());

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([&] { return !ally->IsBurning(); }, 300));
    // The foe may be struck some frames after the fire on the ally goes out, so this has a wait of
    // its own.
    EXPECT_TRUE(Await([] { return Enemy()->DamageCtrl->HP() < Enemy()->DamageCtrl->HPMax(); }, 120));
    support::RunFrames(20);
    Photo("FireHydra");
    ASSERT_TRUE(AwaitPlayerTurn());
}

// A skill's id divided by 1000 gives the job it belongs to: an id from 2000 to 2999 comes down to
// 2, the knight.
constexpr int JOB_TYPE_KNIGHT = 2;

// Takes one skill per run and lets the automatic play use it, first against two stages of enemies
// and then in an arena battle.
class AutoSkillTest : public MeleeSkillTest, public testing::WithParamInterface<SkillInfo::SKILL_ID>
{
};

TEST_P(AutoSkillTest, AutoBattleWinsWithEndlessMana)
{
    const BattlePlan::Stage stage{.Enemies = {{.At = {-1, -1}, .Hp = 1200, .FirstWait = 1, .Wait = 2},
                                              {.At = {2, 3}, .Hp = 1200, .FirstWait = 1, .Wait = 2}}};
    // The model has to fit the job of the skill, so a knight's skill gets a different hero from
    // the others.
    const BattlePlan::Hero hero{.Model = GetParam() / 1000 == JOB_TYPE_KNIGHT ? "pl0003" : "pl0001"};
    ASSERT_TRUE(StartWith(GetParam(), {.Party = {hero, {.At = {3, -5}}}, .Stages = {stage, stage}}));
    ASSERT_TRUE(Press("AutoBattle"));
    EXPECT_TRUE(Await(
        [] {
            // The mana is filled on each check, so the automatic play can use the skill at every
            // chance and is tried with it far more often than in an ordinary battle.
            Hero()->Mana = FullMana;
            return StageCtrl::Instance()->Fsm->CurrentState().Name == "QuestClear";
        },
        20000));
}

INSTANTIATE_TEST_SUITE_P(Skills, AutoSkillTest,
                         testing::Values(SkillInfo::FLASH_RUSH, SkillInfo::RAGNA_BRAVE, SkillInfo::DEATH_REVERSE,
                                         SkillInfo::FULL_COUNTER, SkillInfo::ACID_DOWN, SkillInfo::CHARGE_LANCE,
                                         SkillInfo::TRY_SLASH, SkillInfo::SONIC_WAVE, SkillInfo::FIRE_CIRCLE,
                                         SkillInfo::DANDELION));

TEST_P(AutoSkillTest, BothSidesOfAnArenaBattleUseItsHighestLevel)
{
    // Here the skill is given straight at its highest level, which StartWith cannot do. The large
    // health keeps the fight going long enough for the rival to cast.
    const BattlePlan::Hero hero{.Model = GetParam() / 1000 == JOB_TYPE_KNIGHT ? "pl0003" : "pl0001",
                                .At = {-1, -2},
                                .Hp = 90000,
                                .Skills = {GetParam() * 10 + PlayerBase::SKILL_LEVEL_MAX}};
    PrepareArena({hero, {.At = {2, -3}, .Hp = 90000}});
    ASSERT_TRUE(Enter());

    GameMain& game = *GameMain::Instance();
    const Ref<PlayerBase> rival = game.Npcs.front();
    bool hasRivalCast = false;
    // The flag is joined with what it held before, so a later cast of some other skill does not
    // clear it.
    rival->OnExecuteSkill.Add(rival.Get(), [&](SkillInfo::SKILL_ID skill) { hasRivalCast |= skill == GetParam(); });
    game.AutoPlay = true;
    ASSERT_TRUE(Await(
        [&] {
            Hero()->Mana = rival->Mana = FullMana;
            // Any verdict ends the wait. Who wins does not matter, as long as the battle comes to
            // an end and the rival has used the skill.
            return game.pvpJudgeResult != GameMain::PVP_JUDGE_RESULT::NONE;
        },
        20000));
    EXPECT_TRUE(hasRivalCast);
}

TEST_F(MeleeSkillTest, AnUnansweredStanceEndsWithTheNextTurn)
{
    ASSERT_TRUE(StartWith(SkillInfo::FULL_COUNTER, {}));
    EXPECT_TRUE(ChooseFirstSkill());
    // The first turn takes the stance and the second is an ordinary flick. The foe's loss comes
    // from that second turn, which shows that the hero has been let out of the stance.
    ASSERT_TRUE(PlayTurn());
    ASSERT_TRUE(PlayTurn());
    EXPECT_GT(Loss(Enemy()), 0);
    // An empty slot means that the controller was released with the stance, so it can no longer
    // answer a later blow.
    EXPECT_FALSE(Hero()->ShlSkillCtrlList[PlayerBase::SKILL1]);
}

TEST_F(MeleeSkillTest, DeathReverseTakesATenthOfWhatRevengeCounterStores)
{
    // The checks inside are EXPECT and not ASSERT, because an ASSERT leaves by a plain return and
    // cannot be used in a lambda that gives back a value.
    const auto lossToOneBlow = [&](SkillInfo::SKILL_ID skill) {
        EXPECT_TRUE(StartWith(skill, Duel));
        EXPECT_TRUE(ChooseFirstSkill());
        // The hero flicks away from the foe, so the skill is taken up without the flick itself
        // doing damage.
        EXPECT_TRUE(PlayTurn({0, -1}));
        EXPECT_TRUE(AwaitPlayerTurn());
        return static_cast<float>(Loss(Hero()));
    };

    const float whole = lossToOneBlow(SkillInfo::REVENGE_COUNTER);
    ASSERT_GT(whole, 0);
    // This has to be read before the next call, which starts a new battle and replaces the hero.
    // The revenge counter takes the blow in full and stores exactly that amount.
    EXPECT_EQ(Hero()->SkillParam[PlayerBase::SKILL1].As<SkillParamSkill1026>()->m_DmgCounter, whole);

    // The blow may vary between battles, so half of the tenth is allowed either way: after a whole
    // blow of 400, a loss from 20 to 60 passes.
    EXPECT_NEAR(lossToOneBlow(SkillInfo::DEATH_REVERSE), whole / 10, whole / 20);
    EXPECT_GT(Loss(Enemy()), 0);
}

TEST_F(MeleeSkillTest, DeathReverseLetsThroughAPartnerThrownAtItAndParriesTheFoesOwnBlow)
{
    ASSERT_TRUE(StartWith(SkillInfo::DEATH_REVERSE, {.Party = {{.At = {0, -3}}, {.At = {3, -3}}}}));
    ASSERT_TRUE(ChooseFirstSkill());
    Flick();
    // The parry is fetched after the turn has changed, when the stance is standing and its
    // controller is in the slot.
    ASSERT_TRUE(AwaitTurnChange());
    const Ref<ShlSkillCtrl> parry = Hero()->ShlSkillCtrlList[PlayerBase::SKILL1];
    ASSERT_TRUE(parry);

    // A blow of 100 in the foe's name, from a shape of the given body.
    const auto whatIsLeftOf = [&](const Ref<CharacterBase>& body) {
        HitInfo mine;
        mine.Unit = Hero();
        HitInfo other;
        // The blow is in the foe's name in both calls. What changes is the body whose collision
        // manager it carries, so that is what the parry must judge by.
        other.Unit = Enemy();
        other.CollisionManager = body->CollisionManager;
        other.SetAttackParam(New<AttackParam>());
        Hero()->DamageCtrl->EveryDamage = 100;
        parry->OnPreDamageCharacterBase(mine, other);
        return Hero()->DamageCtrl->EveryDamage;
    };
    // A partner that the foe has thrown strikes in the foe's name, but it is no blow of the foe's to answer.
    EXPECT_EQ(whatIsLeftOf(Hero(1)), 100);
    // The partner's blow must not use up the parry, which is why it comes first: the same parry
    // then still has to answer the foe, leaving a tenth of 100, which is 10.
    EXPECT_FALSE(parry->IsDead);
    EXPECT_FLOAT_EQ(whatIsLeftOf(Enemy()), 10);
}

TEST_F(MeleeSkillTest, ChargeLanceWaitsThroughTheAlliesTurnsAndGrowsWithThem)
{
    const auto damageWith = [&](int allies, bool isLegendary) {
        BattlePlan plan{.Party = {{.Model = "pl0003"}}};
        // The first ally stands at x -5 and the second at x 5, both to the sides of the knight's
        // line.
        for (int i = 0; i < allies; ++i)
            plan.Party.push_back({.At = {-5.0f + 10 * i, -6}});
        EXPECT_TRUE(StartWith(SkillInfo::CHARGE_LANCE, plan));
        if (isLegendary)
            Hero()->PassiveId.back() = SkillInfo::CHARGE_LANCE * 10 + 1;
        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        // Each ally takes one turn and flicks away from the foe. The foe must still be unhurt at
        // the start of each, which shows that the lance is being held back.
        for (int i = 0; i < allies; ++i)
        {
            EXPECT_TRUE(AwaitTurnChange());
            EXPECT_TRUE(AwaitPlayerTurn());
            EXPECT_EQ(Loss(Enemy()), 0);
            Photo("charge_lance");
            Flick({0, -1});
        }
        EXPECT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 900));
        // The damage is noted before the next turn is awaited, so it is what the foe had lost when
        // the wait saw the first hurt.
        const int64_t damage = Loss(Enemy());
        EXPECT_TRUE(AwaitPlayerTurn());
        return damage;
    };
    // Two allies without the legend are set against no ally with it, so the growth has to outweigh
    // the legend: if the lone knight does 1000, the other must do more than 1300.
    EXPECT_GT(damageWith(2, false), damageWith(0, true) * 1.3);
}
// The turn that chooses the lance is spent standing in the charge; the release, once the side's turns are over, runs
// the whole dash through the foe and on.
TEST_F(MeleeSkillTest, ChargeLanceStandsInItsTurnAndThenDashesFarThroughTheFoe)
{
    ASSERT_TRUE(StartWith(SkillInfo::CHARGE_LANCE, {.Party = {{.Model = "pl0003", .At = {0, -6}}, {.At = {-5, -6}}}}));
    ASSERT_TRUE(ChooseFirstSkill());
    // The position is noted before the flick, since both the standing still and the length of the
    // later dash are measured from it.
    const Vec3 start = Hero()->Position;
    Flick();
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_LT((Hero()->Position - start).Length(), 0.5f) << "the knight moved while charging";
    ASSERT_TRUE(AwaitPlayerTurn());
    // The ally's turn has to be spent before the lance is let go, and this flick away from the foe
    // does no damage of its own.
    Flick({0, -1});
    ASSERT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 900));
    // The foe is first hurt in the middle of the dash. Waiting for the next turn lets the knight
    // run to the end before the distance is taken.
    ASSERT_TRUE(AwaitPlayerTurn());
    // From six metres south of the foe, past it, towards the northern wall.
    EXPECT_GT(Hero()->Position.z - start.z, 9.0f) << Describe();
}

TEST_F(MeleeSkillTest, ExecutionChargesThroughTheAlliesTurnsAndFallsTheHeavierForThem)
{
    // Starts a battle of its own with the given number of allies and gives back the damage of the
    // blow, so the two calls at the end share nothing but the plan.
    const auto damageWith = [&](int allies) {
        BattlePlan plan{.Party = {{.Model = "pl0005", .At = {0, -2}}}};
        for (int i = 0; i < allies; ++i)
            plan.Party.push_back({.At = {-5.0f + 10 * i, -6}});
        EXPECT_TRUE(StartWith(SkillInfo::EXECUTION, plan));
        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        for (int i = 0; i < allies; ++i)
        {
            EXPECT_TRUE(AwaitTurnChange());
            EXPECT_TRUE(AwaitPlayerTurn());
            // A hurt foe at this point would mean that the blow fell before the allies had
            // finished their turns.
            EXPECT_EQ(Loss(Enemy()), 0);
            Photo("execution");
            Flick({0, -1});
        }
        EXPECT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 900));
        const int64_t damage = Loss(Enemy());
        EXPECT_TRUE(AwaitPlayerTurn());
        // The controller must be gone once the blow has fallen, or the charge would be carried
        // into the following turns.
        EXPECT_FALSE(Hero()->ShlSkillCtrlList[PlayerBase::SKILL1]) << "the charge is spent";
        return damage;
    };
    // The blow after two allies' turns must be more than 1.3 times the one with nobody to wait
    // for, so 1000 alone calls for over 1300.
    EXPECT_GT(damageWith(2), damageWith(0) * 1.3);
}
} // namespace melee_skill_test
