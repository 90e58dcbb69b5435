/*
 * Plays whole battles with a knight or a warrior in the party and checks what their skills do to
 * HP, mana, buffs, collision and the units' state machines. A typical test starts a planned battle
 * and selects the skill through Choose, flicks, waits for a condition with Await, and then reads
 * the units in the middle of the action. The order matters: heroes and enemies can be read only
 * once the battle runs, and an effect that lasts for part of a turn has to be read before the turn
 * changes. Many tests then wait for the turn to pass and check that the borrowed rates, flags and
 * states are back at rest. The parameterized suites run one body over several skills, and the last
 * suite sets the hero against a rival under auto play.
 */
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

namespace command_and_strike_test
{
using support::BattlePlan;

// A plain const char* rather than a std::string, so that std::pair{skill, Knight} deduces exactly
// the parameter type that the suites below declare.
constexpr auto Knight = "pl0003";
constexpr auto Warrior = "pl0005";

// Choose stops short of the flick, so a test can still change HP, buffs or the enemy between the
// selection and the cast.
class KnightAndWarriorTest : public support::BattleFixture
{
protected:
    /// Starts a battle in which the first hero knows the skill at level 1 and has chosen it.
    [[nodiscard]] Outcome Choose(SkillInfo::SKILL_ID skill, BattlePlan plan, bool isLegendary = false)
    {
        // A skill and its level share one number, skill * 10 + level: skill 12 at level 1 is 121.
        // The plan is a copy, so the caller's plan, such as the constant KnightAndAllies, keeps
        // its own skills. The party must not be empty, as front() needs an element.
        plan.Party.front().Skills = {skill * 10 + 1};
        // A failed start is returned as it is, so that the ASSERT_TRUE in the test reports the
        // real cause and no hero is touched in a battle that did not begin.
        if (Outcome started = Start(plan); !started)
            return started;
        // Written between the start and the selection: the hero exists only after Start, and the
        // passive has to be in place before the skill is cast. It carries the same number as the
        // skill itself.
        if (isLegendary)
            Hero()->PassiveId.back() = skill * 10 + 1;
        if (Outcome chosen = ChooseFirstSkill(); !chosen)
            return chosen;
        return testing::AssertionSuccess();
    }

    // Measured from full HP, not from the last blow: a unit with a maximum of 500 and 420 left has
    // lost 80. A test that wants the loss of a single turn has to take a reading before it and
    // compare.
    static int64_t Loss(Ref<UnitBase> unit) { return unit->DamageCtrl->HPMax() - unit->DamageCtrl->HP(); }
    // Returns a std::string, so that comparing it with a literal compares the text and not two
    // pointers.
    static std::string SkillState(int slot = 0) { return Hero(slot)->SubFsm[PlayerBase::SKILL1]->CurrentState().Name; }
    // The job's machine runs apart from the skill's: allies who are called by another hero's skill
    // show it here, which is why the slot has to be named.
    static std::string JobState(int slot) { return Hero(slot)->SubFsm[PlayerBase::JOB]->CurrentState().Name; }
};

// The parameter pairs a skill with the model that casts it.
class ThrustAndStrikeTest : public KnightAndWarriorTest,
                            public testing::WithParamInterface<std::pair<SkillInfo::SKILL_ID, const char*>>
{
};

TEST_P(ThrustAndStrikeTest, HurtsEndsTheTurnAndLeavesTheCollisionAndPowerAtRest)
{
    const auto [skill, model] = GetParam();
    ASSERT_TRUE(Choose(skill, {.Party = {{.Model = model, .At = {0, -2.5f}}}}));
    // Taken before the flick, so that the later check asks for the value the battle had and not
    // for a fixed number.
    const int pushSteps = CollisionCollider::Instance()->PushIteration;
    Flick();
    ASSERT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 900));
    // By the first hit the cost has been paid, and exactly once: a full gauge less the cost in the
    // skill's own record.
    EXPECT_EQ(Hero()->Mana, FullMana - Hero()->SkillParam[PlayerBase::SKILL1]->UseMana);
    support::RunFrames(8);
    // The number in the name keeps the pictures of the different parameters apart; skill 12 would
    // give "skill12".
    Photo(engine::Format("skill{}", static_cast<int>(skill)));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(CollisionCollider::Instance()->PushIteration, pushSteps);
    EXPECT_EQ(Hero()->GetPowerRate(CharacterBase::POWER_RATE::CHARACTER), 1);
    // One more ordinary turn shows that the skill left nothing behind that blocks the battle.
    EXPECT_TRUE(PlayTurn());
}

// Three skills of the knight and seven of the warrior, each run as a test with a battle of its
// own.
INSTANTIATE_TEST_SUITE_P(
    KnightAndWarrior, ThrustAndStrikeTest,
    testing::Values(std::pair{SkillInfo::SPIKE_BEAT, Knight}, std::pair{SkillInfo::FULL_ARMOR_ATTACK, Knight},
                    std::pair{SkillInfo::KONSHINTUKI, Knight}, std::pair{SkillInfo::SCRAPER, Warrior},
                    std::pair{SkillInfo::BLOOD_SUCKER, Warrior}, std::pair{SkillInfo::FULL_METAL_BLOW, Warrior},
                    std::pair{SkillInfo::CROSS_REVOLVER, Warrior}, std::pair{SkillInfo::FULL_SWING, Warrior},
                    std::pair{SkillInfo::BLAZE_RUSH, Warrior}, std::pair{SkillInfo::FULL_METAL_IMPACT, Warrior}));

/// A defence buff on the knight, and the power rate that Full Armor Attack strikes with.
class FullArmorAttackTest : public KnightAndWarriorTest, public testing::WithParamInterface<std::pair<int, float>>
{
};

TEST_P(FullArmorAttackTest, StrikesWithTheKnightsDefence)
{
    // With attack 100 and defence 200 the quotient is 2, and the add-on of 0.5 makes 2.5. A buff
    // of 5000 raises the defence by half to 300, so the quotient is 3 and the rate 3.5.
    const auto [defenceUp, rate] = GetParam();
    ASSERT_TRUE(Choose(SkillInfo::FULL_ARMOR_ATTACK, {.Party = {{.Model = Knight, .Attack = 100, .Defence = 200}}}));
    // The plain case adds no buff at all, rather than a buff worth nothing.
    if (defenceUp > 0)
        Hero()->BuffManager->AddBuff(Hero(), SkillEffectID::DEF_PERUP, defenceUp, 1, 0, BuffData::DEC_TYPE::NONE,
                                     false);
    Flick();
    // The rate holds only during the strike, so it is read in this state; by the player's next
    // turn it is 1 again.
    ASSERT_TRUE(Await([] { return SkillState() == "Start"; }, 400));
    EXPECT_FLOAT_EQ(Hero()->GetPowerRate(CharacterBase::POWER_RATE::CHARACTER), rate);
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(Hero()->GetPowerRate(CharacterBase::POWER_RATE::CHARACTER), 1);
}

// Twice the defence over the power, raised by half with the buff, and the record's add-on of a half.
INSTANTIATE_TEST_SUITE_P(KnightAndWarrior, FullArmorAttackTest,
                         testing::Values(std::pair{0, 2.5f}, std::pair{5000, 3.5f}));

TEST_F(KnightAndWarriorTest, KonshintukiBendsTowardTheEnemyEvenBehindTheFlick)
{
    // The enemy stands due south while the flick below points north, so the direction has to turn
    // right round for z to fall under -0.99, which is within about 8 degrees of south.
    ASSERT_TRUE(Choose(SkillInfo::KONSHINTUKI,
                       {.Party = {{.Model = Knight, .At = {0, 0}}}, .Stages = {{.Enemies = {{.At = {0, -3.5f}}}}}}));
    Flick({0, 1});
    ASSERT_TRUE(Await([] { return SkillState() == "Attack"; }, 300));
    EXPECT_LT(Hero()->FlickDir.z, -0.99f);
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_GT(Loss(Enemy()), 0);
}

TEST_F(KnightAndWarriorTest, KonshintukiThrustsAtTheEnemyItDashedTo)
{
    // Off the arena's middle line, so that a thrust turned toward the middle would look well away from the enemy.
    ASSERT_TRUE(Choose(SkillInfo::KONSHINTUKI, {.Party = {{.Model = Knight, .At = {3, -3}}},
                                                .Stages = {{.Enemies = {{.At = {3, 0.5f}, .FirstWait = 9}}}}}));
    Flick({0, 1});
    ASSERT_TRUE(Await([] { return SkillState() == "Attack"; }, 300));
    support::RunFrames(2);
    // A product of 0.9 between unit vectors is an angle of about 26 degrees, so the knight may be
    // slightly off but must face the enemy.
    EXPECT_GT(engine::Dot(Hero()->Forward(), (Enemy()->Position - Hero()->Position).Normalized()), 0.9f);
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_GT(Loss(Enemy()), 0);
}

TEST_F(KnightAndWarriorTest, KonshintukiWithoutALivingEnemyIsAPlainDash)
{
    ASSERT_TRUE(Choose(SkillInfo::KONSHINTUKI,
                       {.Party = {{.Model = Knight, .At = {0, -4}}}, .Stages = {{.Enemies = {{.At = {4, 4}}}}}}));
    // Nothing may be aimed at while the dash sets off.
    Enemy()->IsDead = true;
    Flick({0, 1});
    ASSERT_TRUE(Await([] { return SkillState() == "Start"; }, 120));
    support::RunFrames(2);
    // The enemy counts as living again once the dash has set off, so that the rest of the turn
    // runs with an opponent on the field.
    Enemy()->IsDead = false;
    // The bound tells the two cases apart: from (0, -4) to the enemy at (4, 4) is (4, 8), whose
    // normalized z is 0.894. A dash bent fully toward the enemy would therefore fail, while a
    // straight one has z = 1.
    EXPECT_GT(Hero()->FlickDir.z, 0.9f);
    EXPECT_TRUE(AwaitPlayerTurn());
}

TEST_F(KnightAndWarriorTest, CrossRevolverEndsAfterItsSpinsHaveRunOut)
{
    ASSERT_TRUE(Choose(SkillInfo::CROSS_REVOLVER, {.Party = {{.Model = Warrior, .At = {0, -2.5f}}}}));
    Flick();
    ASSERT_TRUE(Await([] { return SkillState() == "Start"; }, 400));
    // The spin lasts 30 frames, and its effect is long gone when the motion ends.
    ASSERT_TRUE(Await([] { return SkillState() == "Second"; }, 200));
    // Checked on reaching "Second", so the loss comes from the part of the skill before that
    // state.
    EXPECT_GT(Loss(Enemy()), 0);
    EXPECT_TRUE(AwaitPlayerTurn());
}

// Slot 0 is the caster, and slots 1 and 2 are the allies it calls. Slot 1 names no model and takes
// the plan's default.
const BattlePlan KnightAndAllies{
    .Party = {{.Model = Knight, .At = {0, -4}}, {.At = {-3, -5}}, {.Model = Warrior, .At = {3, -5}}}};

TEST_F(KnightAndWarriorTest, DaigoureiSendsEveryAllyToTheKnightToStrike)
{
    ASSERT_TRUE(Choose(SkillInfo::DAIGOUREI, KnightAndAllies));
    Flick();
    // Both allies have to be in the state at the same check, so the readings below hold for the
    // two of them.
    ASSERT_TRUE(Await([] { return JobState(1) == "Daigourei" && JobState(2) == "Daigourei"; }, 200));
    EXPECT_NE(Hero(1)->PlayerFlag & PlayerBase::NO_SMASH, 0);
    EXPECT_EQ(Hero(1)->TargetUnit(), Hero(0));
    // Only the change in distance is tested: the ally has to be nearer after 30 frames, however
    // fast it walks.
    const float before = (Hero(1)->Position - Hero(0)->Position).Length();
    support::RunFrames(30);
    Photo("daigourei");
    EXPECT_LT((Hero(1)->Position - Hero(0)->Position).Length(), before);
    // The allies strike with states of their own jobs, so the names differ between the two slots.
    ASSERT_TRUE(Await([] { return JobState(1) == "Level1" && JobState(2) == "Attack"; }, 200));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(Hero(1)->PlayerFlag & PlayerBase::NO_SMASH, 0);
    EXPECT_EQ(Hero(2)->PlayerFlag & PlayerBase::NO_SMASH, 0);
    EXPECT_EQ(Hero(0)->PlayerFlag & PlayerBase::NO_SMASH, 0) << "the knight may smash again once its turn is over";
    EXPECT_TRUE(PlayTurn());
}

TEST_F(KnightAndWarriorTest, EveryJobRunsTheLentStates)
{
    ASSERT_TRUE(Start({.Party = {{.Model = Knight, .At = {0, -4}},
                                 {.Model = "pl0007", .At = {-3, -5}},
                                 {.Model = "pl0011", .At = {3, -5}},
                                 {.Model = "pl0013", .At = {0, -6}}}}));
    // The states are entered directly by name, without the skills that normally lend them, to try
    // them on three other models. The knight in slot 0 serves only as their target.
    for (const char* state : {"Daigourei", "Daitotsugeki", "RedCross"})
    {
        SCOPED_TRACE(state);
        for (int slot = 1; slot <= 3; ++slot)
        {
            const Ref<PlayerBase> ally = Hero(slot);
            // The goal and the target are set before the state is entered, so that it finds them
            // from its first frame.
            ally->TargetPos = ally->Position + Vec3{0, 0, 1};
            ally->SetTargetUnit(Hero(0));
            ally->SetSubAction(PlayerBase::JOB, Vec3::Forward, 0.5f, state);
        }
        ASSERT_TRUE(Await([&] { return JobState(1) == state && JobState(2) == state && JobState(3) == state; }, 60));
        ASSERT_TRUE(Await(
            [] {
                // Both machines have to come to rest, the job's in "Root" and the main one in
                // "Footwork", before the next state is lent; otherwise one state's leftovers would
                // run into the next.
                return std::ranges::all_of(std::array{1, 2, 3}, [](int slot) {
                    return JobState(slot) == "Root" && Hero(slot)->Fsm->CurrentState().Name == "Footwork";
                });
            },
            600))
            << Describe();
    }
    EXPECT_TRUE(PlayTurn());
}

TEST_F(KnightAndWarriorTest, SonicAssaultSendsEveryAllyRushingAtTheCastersTarget)
{
    ASSERT_TRUE(
        Choose(SkillInfo::SONIC_ASSAULT,
               {.Party = {{.Model = Warrior, .At = {0, -5}}, {.At = {-3, -4}}, {.Model = Knight, .At = {3, -4}}},
                .Stages = {{.Enemies = {{.At = {0, 1}}}}}}));
    Flick();
    ASSERT_TRUE(Await([] { return JobState(1) == "Daitotsugeki" && JobState(2) == "Daitotsugeki"; }, 300))
        << Describe();
    for (int slot : {1, 2})
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Hero(slot)->TargetUnit(), Enemy());
        EXPECT_EQ(Hero(slot)->SkillIdTmp, SkillInfo::SONIC_ASSAULT);
        // It stops short of the target, on its own side.
        const Vec3 fromTarget = Hero(slot)->TargetPos - Enemy()->Position;
        EXPECT_NEAR(fromTarget.Length(), 1, 0.05f);
        // A positive product means that the stopping point and the ally lie on the same side of
        // the target. A point beyond the target would also be 1 away but give a negative value.
        EXPECT_GT(engine::Dot(fromTarget, Hero(slot)->Position - Enemy()->Position), 0);
    }
    // Remembers for each slot whether it has struck, since the two allies need not strike in the
    // same frame. With three elements the slot numbers 1 and 2 index it directly.
    std::array<bool, 3> struck{};
    ASSERT_TRUE(Await(
        [&] {
            for (int slot : {1, 2})
                struck.at(slot) = struck.at(slot) || JobState(slot) == "DaitotsugekiAttack";
            return struck[1] && struck[2];
        },
        300))
        << Describe();
    Photo("daitotsugeki");
    ASSERT_TRUE(Await([] { return JobState(1) == "Root" && JobState(2) == "Root"; }, 300)) << Describe();
    EXPECT_GT(Loss(Enemy()), 0);
    for (int slot : {1, 2})
    {
        EXPECT_NE(Hero(slot)->SelectedSkillId, SkillInfo::SONIC_ASSAULT) << "the lent skill is given back";
        EXPECT_TRUE(Hero(slot)->CollisionManager->ForcePushEnable()) << "the allies can be shoved again";
        EXPECT_EQ(Hero(slot)->PlayerFlag & PlayerBase::NO_SMASH, 0);
    }
    EXPECT_TRUE(PlayTurn());
}

TEST_F(KnightAndWarriorTest, SharedPainPaysItsShareOfHpAndLeavesTheStrideAsItWas)
{
    constexpr int Level = 3;
    BattlePlan plan{.Party = {{.Model = Warrior, .At = {0, -3}, .Hp = 10000}}};
    // Set by hand instead of through Choose, which would put the skill at level 1.
    plan.Party.front().Skills = {SkillInfo::SHARED_PAIN * 10 + Level};
    ASSERT_TRUE(Start(plan));
    ASSERT_TRUE(ChooseFirstSkill());
    const int64_t hp = Hero()->DamageCtrl->HP();
    Flick();
    // Ten per cent and five more for each level; the higher levels carry the warrior twice as far while it strikes.
    ASSERT_TRUE(Await([&] { return Hero()->DamageCtrl->HP() < hp; }, 200));
    // At level 3 the share is 10 + 3 * 5 = 25 per cent of the maximum, not of the HP left: with a
    // maximum of 10000 it is 2500.
    EXPECT_EQ(hp - Hero()->DamageCtrl->HP(), Hero()->DamageCtrl->HPMax() * 25 / 100);
    EXPECT_EQ(Hero()->MotionCtrl->DeltaPosRate, 2);
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_GT(Loss(Enemy()), 0);
    EXPECT_EQ(Hero()->MotionCtrl->DeltaPosRate, 1) << "the stride is the warrior's own again";
}

TEST_F(KnightAndWarriorTest, CycloneDrawsInOnlyTheEnemiesWithinReachAndStandsFirmWhileItSpins)
{
    ASSERT_TRUE(Choose(SkillInfo::CYCLONE, {.Party = {{.Model = Warrior, .At = {0, -4}}},
                                            .Stages = {{.Enemies = {{.At = {0, 1}}, {.At = {-4, 6}}}}}}));
    // Both places are copied before the flick, as the pull changes the enemies' own positions.
    const Vec3 near = Enemy(0)->Position;
    const Vec3 far = Enemy(1)->Position;
    Flick();
    ASSERT_TRUE(Await([] { return SkillState() == "Start"; }, 200));
    EXPECT_GT(Hero()->CollisionManager->PushWeightRate, 1000);
    ASSERT_TRUE(Await([] { return SkillState() == "Attack"; }, 200));
    Photo("cyclone");
    // Both distances are taken from where the warrior is now, so his own movement does not count
    // as pull. From (0, -4) the enemy at (0, 1) is 5 away and has to come closer than 4.
    EXPECT_LT(Distance(Enemy(0)->Position, Hero()->Position), Distance(near, Hero()->Position) - 1);
    EXPECT_EQ(Enemy(1)->Position, far) << "beyond the pull's reach";
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Hero()->CollisionManager->PushWeightRate, 1);
}

TEST_F(KnightAndWarriorTest, RagingHeatChargesThroughItsTargetAgainAndAgainAndLeavesTheWarriorBurning)
{
    ASSERT_TRUE(Choose(SkillInfo::RAGING_HEAT, {.Party = {{.Model = Warrior, .At = {0, -4}}}}));
    Flick();
    ASSERT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 300));
    support::RunFrames(20);
    Photo("raging_heat");
    // Taken 20 frames after the first hit, so a greater loss at the end of the turn needs a
    // further hit.
    const int64_t first = Loss(Enemy());
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_GT(Loss(Enemy()), first) << "the charge strikes afresh in every loop";
    EXPECT_TRUE(Hero()->IsBurning()) << "the recoil leaves the warrior on fire";
}

TEST_F(KnightAndWarriorTest, AutoBattleSpendsHpOnSharedPainOnlyWhileTheWarriorIsWell)
{
    BattlePlan plan{.Party = {{.Model = Warrior, .At = {0, -3}, .Skills = {SkillInfo::SHARED_PAIN * 10 + 1}}},
                    .Stages = {{.Enemies = {{.At = {0, 0}, .FirstWait = 9, .Wait = 9}}}}};
    ASSERT_TRUE(Start(plan));
    int casts = 0;
    // The comparison is evaluated first and adds 1 or 0, so other skills leave the count alone.
    // The handler holds a reference to the local count, which has to live as long as skills can
    // still be cast.
    Hero()->OnExecuteSkill.Add(Hero().Get(),
                               [&](SkillInfo::SKILL_ID skill) { casts += skill == SkillInfo::SHARED_PAIN; });
    Hero()->DamageCtrl->SetHP(Hero()->DamageCtrl->HPMax() / 3);
    ASSERT_TRUE(Press("AutoBattle"));
    const int firstTurn = GameMain::Instance()->CurrentTurnCount;
    ASSERT_TRUE(Await(
        [&] {
            // Refilled at every check, so that a missing cast can be put down to the low HP and
            // not to a lack of mana.
            Hero()->Mana = FullMana;
            return GameMain::Instance()->CurrentTurnCount >= firstTurn + 4;
        },
        3600));
    EXPECT_EQ(casts, 0) << "a hurt warrior keeps its HP";
    // Nothing but the HP changes in the running battle, so a cast from here on is due to the
    // warrior's recovery.
    Hero()->DamageCtrl->FillHP();
    EXPECT_TRUE(Await(
        [&] {
            Hero()->Mana = FullMana;
            return casts > 0;
        },
        3600));
}

TEST_F(KnightAndWarriorTest, WarCryDrawsTheEnemyAndReservesADamageUp)
{
    ASSERT_TRUE(Choose(SkillInfo::WAR_CRY, {.Party = {{.Model = Warrior, .At = {0, -3}}, {.At = {3, -5}}}}));
    Flick();
    ASSERT_TRUE(AwaitTurnChange());
    Photo("war_cry");
    // The second hero stands by as another possible target, so the enemy has to have picked the
    // one who cried.
    EXPECT_EQ(Enemy()->HateTargetUnit, Hero(0));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(Hero()->BuffParam->GetValue(SkillEffectID::DAMAGE_UP_PER), 1250);
}

TEST_F(KnightAndWarriorTest, BerserkerRagesAStageATurnWhileBlowsLandAndCalmsAfterTheLastEvenWithABlow)
{
    // The enemy stands south of the middle, so that the first blow throws it no further than the north wall, from
    // which it comes back in front of the warrior for the last.
    const BattlePlan plan{.Party = {{.Model = Warrior, .At = {0, -4.2f}}},
                          .Stages = {{.Enemies = {{.At = {0, -1.2f}}}}}};
    ASSERT_TRUE(Choose(SkillInfo::BERSERKER, plan));
    Flick();
    // The turn of the roar is the first stage.
    ASSERT_TRUE(AwaitTurnChange());
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("berserker");
    EXPECT_FLOAT_EQ(Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER), 1.45f);
    ASSERT_TRUE(PlayTurn({0, 1}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FLOAT_EQ(Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER), 1.7f);
    // Read before the last turn, so that the check below proves a blow in that very turn and not
    // in an earlier one.
    const int64_t lossBefore = Loss(Enemy());
    ASSERT_TRUE(PlayTurn({0, 1}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_GT(Loss(Enemy()), lossBefore) << "the last stage ends even after a turn with a blow";
    EXPECT_EQ(Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER), 1);
    EXPECT_EQ(Hero()->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER), 1);
    // The shell may be gone or merely marked dead; either counts as ended. The null test has to
    // come first, since IsDead is read through the reference.
    const Ref<ShlSkillCtrl> rage = Hero()->ShlSkillCtrlList[PlayerBase::SKILL1];
    EXPECT_TRUE(!rage || rage->IsDead);
}

TEST_F(KnightAndWarriorTest, TheLegendaryFullMetalBlowCutsDamageUntilTheTurnEnds)
{
    ASSERT_TRUE(Choose(SkillInfo::FULL_METAL_BLOW, {.Party = {{.Model = Warrior, .At = {0, -3}}}}, true));
    Flick();
    ASSERT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 600));
    // Read while the turn still runs, because the rate is back at 1 once the turn changes.
    EXPECT_FLOAT_EQ(Hero()->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::FULL_METAL_BLOW_LEGE), 0.3f);
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Hero()->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::FULL_METAL_BLOW_LEGE), 1);
}

TEST_F(KnightAndWarriorTest, BloodSuckerHealsATenthOfItsBlowWithoutAKill)
{
    ASSERT_TRUE(Choose(SkillInfo::BLOOD_SUCKER, {.Party = {{.Model = Warrior, .At = {0, -2.5f}}}}));
    // Well below the maximum, so that the healing is not cut off at full HP.
    Hero()->DamageCtrl->SetHP(1000);
    Flick();
    ASSERT_TRUE(AwaitPlayerTurn());
    const int64_t blow = Loss(Enemy());
    ASSERT_GT(blow, 0);
    // The division drops the remainder: a blow of 2345 heals 234 and leaves 1234. The equality
    // also requires that the hero loses no HP before its next turn.
    EXPECT_EQ(Hero()->DamageCtrl->HP(), 1000 + blow / 10);
    // No damage up is granted, as the enemy survives.
    EXPECT_EQ(Hero()->BuffParam->GetValue(SkillEffectID::DAMAGE_UP_PER), 0);
}
class ArenaSkillTest : public KnightAndWarriorTest,
                       public testing::WithParamInterface<std::pair<SkillInfo::SKILL_ID, const char*>>
{
};

// Neither side is steered by hand; the test only watches that each casts the skill at least once.
TEST_P(ArenaSkillTest, BothSidesCastItsHighestLevelInAutoBattle)
{
    const auto [skill, model] = GetParam();
    const BattlePlan::Hero hero{
        .Model = model, .At = {-1, -2}, .Hp = 90000, .Skills = {skill * 10 + PlayerBase::SKILL_LEVEL_MAX}};
    PrepareArena({hero, {.At = {2, -3}, .Hp = 90000}});
    ASSERT_TRUE(Enter());

    GameMain& game = *GameMain::Instance();
    const Ref<PlayerBase> rival = game.Npcs.front();
    bool hasHeroCast = false;
    bool hasRivalCast = false;
    // Each side gets its own handler and flag. The |= keeps a flag set when another skill follows.
    Hero()->OnExecuteSkill.Add(Hero().Get(), [&](SkillInfo::SKILL_ID cast) { hasHeroCast |= cast == skill; });
    rival->OnExecuteSkill.Add(rival.Get(), [&](SkillInfo::SKILL_ID cast) { hasRivalCast |= cast == skill; });
    game.AutoPlay = true;
    ASSERT_TRUE(Await(
        [&] {
            // Both gauges are refilled at every check, so that neither side has to wait for mana.
            Hero()->Mana = rival->Mana = FullMana;
            return hasHeroCast && hasRivalCast;
        },
        20000));
    // Auto play is switched off first, and the turn in progress is then left to finish.
    game.AutoPlay = false;
    EXPECT_TRUE(AwaitTurnChange());
}

INSTANTIATE_TEST_SUITE_P(KnightAndWarrior, ArenaSkillTest,
                         testing::Values(std::pair{SkillInfo::DAIGOUREI, Knight},
                                         std::pair{SkillInfo::KONSHINTUKI, Knight},
                                         std::pair{SkillInfo::BERSERKER, Warrior},
                                         std::pair{SkillInfo::CROSS_REVOLVER, Warrior}));
} // namespace command_and_strike_test
