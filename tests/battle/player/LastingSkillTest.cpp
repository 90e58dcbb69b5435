/*
 * Follows skills whose effect outlives the flick that casts them: fires, storm pillars, self-buffs
 * and controllers that pay off at a later turn. StartWith gives the first hero the skill; the
 * tests then cast it and find its controller through Running or its shells through ShellsOf.
 * StateParam and Borrow reach into the skill's state machine, to take a shell's setup from it or
 * to put another controller in before the cast. Controllers and shells vanish as turns pass, so a
 * held Ref is tested for being empty before it is read.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/act/FsmComponentActionState.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/thief/skill7019AdjustParam.h"
#include "battle/shell/fencer/ShlBurningRush.h"
#include "battle/shell/framework/FsmComponentShlState.h"
#include "battle/shell/framework/ShlActParam.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/shell/spell/ShlFireStorm.h"
#include "battle/shell/support/SelfBuffControllers.h"
#include "battle/shell/support/ShlSkillCtrlChargeAxe.h"
#include "battle/stage/BattleContext.h"
#include "core/fsm/Fsm.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "support/BattleFixture.h"

#include <numbers>
#include <ranges>

namespace lasting_skill_test
{
using support::BattlePlan;

class LastingSkillTest : public support::BattleFixture
{
protected:
    /// Starts a battle whose first hero knows the skill at `level`.
    [[nodiscard]] Outcome StartWith(SkillInfo::SKILL_ID skill, BattlePlan plan, int level = 1)
    {
        // The level is the last digit of the id, so skill 12 at level 2 would be 122.
        plan.Party.front().Skills = {skill * 10 + level};
        return Start(plan);
    }

    // Finds a state of the first skill by name and returns the action parameter of its first
    // component. It needs a started battle, a name the skill's machine really has, and an action
    // state as that first component.
    static Shared<ActionParam> StateParam(const std::string& state)
    {
        const SkillInfo& skill = *Hero()->SkillParam[PlayerBase::SKILL1]->SkillInfo;
        const auto found =
            std::ranges::find(skill.Fsm->States, state, [](const auto& candidate) { return candidate.Name; });
        return found->Datas.front().As<FsmComponentActionState>()->ActParam;
    }

    /// Names another controller in the state's first spawn, for a controller whose own skill is not written yet.
    static void Borrow(const std::string& state, const std::string& controller)
    {
        // Changes the setup in place, so it has to run after the battle has started and before the
        // skill is cast. The state must have at least one spawn.
        StateParam(state)->Shl.front()->ShlSetup->ClassName = controller;
    }

    // Empty while no controller runs in the first skill's slot, which the tests use to see that
    // one has ended.
    static Ref<ShlSkillCtrl> Running() { return Hero()->ShlSkillCtrlList[PlayerBase::SKILL1]; }

    // Counted from full health, so a hero lowered with SetHP shows a loss too.
    static int64_t Loss(Ref<UnitBase> unit) { return unit->DamageCtrl->HPMax() - unit->DamageCtrl->HP(); }

    // Walks the player side's shells and keeps those of the wanted type. They come in the
    // manager's order, so a caller that needs another order has to sort them.
    template <class T>
    static std::vector<Ref<T>> ShellsOf()
    {
        std::vector<Ref<T>> found;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            // The cast gives an empty Ref for a shell of another type, which drops it here.
            if (const Ref<T> shell = unit.As<T>())
                found.push_back(shell);
        }
        return found;
    }
};

// Burning Rush
// ------------------------------------------------------------------------------------------------------------

TEST_F(LastingSkillTest, BurningRushLightsItsTrailOneStepApartAndPutsItOutAtTheNextTurn)
{
    ASSERT_TRUE(
        StartWith(SkillInfo::BURNING_RUSH, {.Party = {{.At = {0, -7}}}, .Stages = {{.Enemies = {{.At = {6, 5}}}}}}));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // By this state the rush itself is over but the turn is not, so the trail can still be
    // counted.
    ASSERT_TRUE(Await([] { return Hero()->Fsm->CurrentState().Name == "AfterFootwork"; }, 600));
    Photo("burning_rush");

    auto fires = ShellsOf<ShlBurningRush>();
    ASSERT_EQ(fires.size(), 10u);
    // The first integer parameter numbers a fire along the trail, and the spacing check below
    // depends on that order.
    std::ranges::sort(fires, {}, [](const Ref<ShlBurningRush>& fire) { return fire->IntParam.front(); });
    int lit = 0;
    for (const Ref<ShlBurningRush>& fire : fires)
    {
        SCOPED_TRACE(fire->IntParam.front());
        // Unlit fires are still listed among the ten, already dead, and have no place in the
        // spacing check.
        if (!fire->IsActive)
        {
            EXPECT_TRUE(fire->IsDead) << "a fire that was never lit goes out with the move";
            continue;
        }
        EXPECT_FALSE(fire->IsDead);
        // The first lit fire has none before it to measure from. At the second, lit becomes 2 and
        // at(0) is the first fire; at the third, at(1) is the second. This holds because the lit
        // fires come first in the sorted list.
        if (lit++ > 0)
            EXPECT_NEAR((fire->Position - fires.at(lit - 2)->Position).Length(), fire->Intarval, 0.01f);
    }
    // Four lit fires mean that at least three gaps were measured, so the loop cannot pass on an
    // almost empty trail.
    EXPECT_GE(lit, 4);

    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(2);
    EXPECT_TRUE(ShellsOf<ShlBurningRush>().empty());
}

TEST_F(LastingSkillTest, AnEleventhLiveFirePutsOutTheFirst)
{
    ASSERT_TRUE(Start());
    const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/fire.asset");
    std::vector<Ref<ShlBase>> fires;
    // The bound is included on purpose: with a limit of 10 this makes 11 fires, one too many.
    for (int i = 0; i <= ShlBurningRush::MaxLiveFires; ++i)
        fires.push_back(ShlBase::CreateShl(setup, Hero()->Position, Quat::Identity, {0}, Hero()));
    support::RunFrames(3);
    // The oldest must give way and the rest must stay, so the limit may cost one fire and no more.
    EXPECT_TRUE(fires.front()->IsDead);
    EXPECT_TRUE(
        std::ranges::none_of(fires | std::views::drop(1), [](const Ref<ShlBase>& fire) { return fire->IsDead; }));
}

// Fire Storm
// ----------------------------------------------------------------------------------------------------------------

TEST_F(LastingSkillTest, AFireStormPillarTakesItsPlaceByLevelAndForgetsTheLastCastersLegend)
{
    ASSERT_TRUE(StartWith(SkillInfo::FIRE_STORM, {.Party = {{.Model = "pl0007"}}}));
    // The setup is taken out of the skill and the shells are made from it directly, without a
    // cast, so that each case can choose its own level, pillar number and legend.
    const Shared<ShlSetup> pillar = StateParam("Two")->Shl.front()->ShlSetup;
    const auto castPillar = [&](int level, int index, bool isLegendary) {
        // Written at each call, with 0 for a plain caster, so that the passive of the call before
        // does not carry over.
        Hero()->PassiveId.back() = isLegendary ? SkillEffectID::FIRE_STORM_LEGE1 : 0;
        const Ref<ShlBase> shell = ShlBase::CreateShl(pillar, Hero()->Position, Quat::Identity, {index}, Hero());
        // The level has to be in place before the frame runs, since the start angle and the width
        // of the ring depend on it.
        shell->Level = level;
        support::RunFrames(1);
        return shell;
    };

    constexpr float pi = std::numbers::pi_v<float>;
    // The pillars share the circle evenly. Two stand pi apart, at 0 and pi. Three stand 2 pi / 3
    // apart: -pi / 6, then pi / 2, then 7 pi / 6.
    const std::tuple<int, int, float, float> cases[] = {
        // Level, pillar, start angle, widening of the ring.
        {2, 0, 0, 1}, {2, 1, pi, 1}, {4, 0, -pi / 6, 1.3f}, {4, 1, pi / 2, 1.3f}, {4, 2, 7 * pi / 6, 1.3f},
    };
    for (const auto& [level, index, angle, widening] : cases)
    {
        SCOPED_TRACE(engine::Format("level {}, pillar {}", level, index));
        const Ref<ShlBase> shell = castPillar(level, index, false);
        const auto act = shell->CurrentAct().As<ShlActFireStorm>();
        ASSERT_TRUE(act);
        EXPECT_NEAR(act->ofs, angle, 1e-5f);
        EXPECT_FALSE(act->legendary);
        float widest = 0;
        ASSERT_TRUE(Await([&] {
            // Ends the wait when the pillar is gone or has moved on to another act. The empty Ref
            // is tested first, as the later tests read through it.
            if (!shell || shell->IsDead || shell->CurrentAct() != act)
                return true;
            // Kept frame by frame, because the radius can no longer be read once the pillar is
            // gone.
            widest = std::max(widest, shell.As<ShlFireStorm>()->Radius);
            return false;
        }));
        EXPECT_NEAR(widest, act->Radius, 1e-4f);
        // The wider ring must also grow faster, so that both take the same 128 steps: 3.2 / 0.025,
        // or 4.16 / 0.0325 when widened by 1.3.
        EXPECT_NEAR(act->Radius / act->ExpandVelocity, 3.2f / 0.025f, 0.5f);
        EXPECT_NEAR(act->Radius, 3.2f * widening, 1e-4f);
    }

    // The legendary pillar comes first and is removed before the plain one is made, so a flag left
    // over from it would show on the plain pillar's act.
    const Ref<ShlBase> legend = castPillar(1, 0, true);
    EXPECT_TRUE(legend->CurrentAct().As<ShlActFireStorm>()->legendary);
    legend->Kill();
    support::RunFrames(2);
    const Ref<ShlBase> plain = castPillar(1, 0, false);
    EXPECT_FALSE(plain->CurrentAct().As<ShlActFireStorm>()->legendary);

    // A legendary storm takes its state's pooled collision, and that sequence says whether the hit identities are
    // drawn anew: one that keeps them draws no more than a plain storm does.
    const auto circle =
        std::ranges::find(pillar->FsmFlow->States, "Circle", [](const auto& state) { return state.Name; });
    ASSERT_NE(circle, pillar->FsmFlow->States.end());
    const Shared<ShlActParam> param = circle->Datas.front().As<FsmComponentShlState>()->ShlParam;
    // Counts the hit identities drawn while one pillar is made, run and killed.
    const auto drawnBy = [&](bool isLegendary) {
        // The counter runs round a thousand.
        const uint32_t before = GameMain::Instance()->CollisionUID.UID;
        castPillar(1, 0, isLegendary)->Kill();
        support::RunFrames(2);
        // Adding 1000 first keeps the unsigned difference from dropping below zero when the
        // counter has wrapped: from 998 to 3 gives (3 + 1000 - 998) % 1000 = 5.
        return (GameMain::Instance()->CollisionUID.UID + 1000 - before) % 1000;
    };
    // The plain storm's count is the measure for both cases below, so it is taken before anything
    // is put in the pool.
    const uint32_t plainDraws = drawnBy(false);
    for (const bool keepsIdentity : {true, false})
    {
        auto pooled = New<CollisionSequence>();
        // Uses the plain storm's own collision list, so that the two runs differ only in KeepUID.
        // The plain pillar must still be alive here.
        pooled->List = plain->CollisionManager->CollisionSequence->List;
        pooled->KeepUID = keepsIdentity;
        param->CollisionSequencePool = {pooled};
        const uint32_t legendDraws = drawnBy(true);
        if (keepsIdentity)
            EXPECT_EQ(legendDraws, plainDraws);
        else
            EXPECT_GT(legendDraws, plainDraws);
    }
    // The pool hangs on the setup that later pillars are made from too, so it is emptied before
    // the next one is cast.
    param->CollisionSequencePool.clear();

    // The ring stays round its caster where the caster stands now: one that is pushed away takes the storm along.
    const Ref<ShlBase> follower = castPillar(2, 0, false);
    support::RunFrames(2);
    const float ring = follower.As<ShlFireStorm>()->Radius;
    Hero()->Position += Vec3{2, 0, 1};
    support::RunFrames(1);
    Vec3 offset = follower->Position - Hero()->Position;
    // The ring is measured on the ground, so a difference in height must not lengthen the
    // distance.
    offset.y = 0;
    EXPECT_NEAR(offset.Length(), ring, 1e-3f);
}

// Self-buffs
// --------------------------------------------------------------------------------------------------------------

const BattlePlan Duel{.Party = {{.Model = "pl0003", .At = {0, -3}}},
                      .Stages = {{.Enemies = {{.FirstWait = 1, .Wait = 3}}}}};

TEST_F(LastingSkillTest, SuperArmorHalvesTheHarmForThreeOfTheKnightsTurns)
{
    // Fights a fresh battle at each call and returns what the knight lost by its next turn. Checks
    // in here are EXPECT, because ASSERT returns without a value and cannot stand in a function
    // that gives one back.
    const auto lossToOneBlow = [&](bool isArmoured) {
        EXPECT_TRUE(StartWith(SkillInfo::SUPER_ARMOR, Duel));
        if (isArmoured)
        {
            EXPECT_TRUE(ChooseFirstSkill());
            EXPECT_TRUE(PlayTurn());
            EXPECT_TRUE(Hero()->NoVacuum);
        }
        else
            EXPECT_TRUE(PlayTurn({0, -1}));
        EXPECT_TRUE(AwaitPlayerTurn());
        return static_cast<float>(Loss(Hero()));
    };

    const float bare = lossToOneBlow(false);
    // Without a real loss to halve, two zeros would agree and the comparison would prove nothing.
    ASSERT_GT(bare, 0);
    // The margin is a tenth of the bare loss: 1000 bare allows 400 to 600 with armour. This call
    // must be the last one, as the checks below go on in its battle.
    EXPECT_NEAR(lossToOneBlow(true), bare / 2, bare / 10);
    Photo("super_armor");

    const Ref<ShlSkillCtrl> armour = Running();
    ASSERT_TRUE(armour.As<ShlSkillCtrlSuperArmor>());
    // The knight's first turn after the cast came inside the call above. This pair of steps leads
    // to the second, where the armour must still hold, and the next pair to the third, where it
    // must be gone.
    EXPECT_TRUE(PlayTurn({0, -1}));
    EXPECT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(armour);
    EXPECT_TRUE(PlayTurn({0, -1}));
    EXPECT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(armour) << "gone at the third turn after the cast";
    EXPECT_FALSE(Hero()->NoVacuum);
}

// Each case starts its own battle and casts the armour anew, then feeds one blow straight to the
// damage code, so no enemy has to be timed to strike.
TEST_F(LastingSkillTest, DeathAndAStunningHitStillGetThroughSuperArmor)
{
    const std::vector<std::tuple<const char*, std::function<void(AttackParam&)>, bool>> cases{
        // What comes with the blow, and whether the knight flinches.
        {"a plain blow", [](AttackParam&) {}, false},
        {"a deadly blow", [](AttackParam&) { Hero()->DamageCtrl->SetHP(1); }, true},
        {"the blow that stuns", [](AttackParam& attack) { attack.StunValue = 10000; }, true},
    };
    for (const auto& [name, arrange, flinches] : cases)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(StartWith(SkillInfo::SUPER_ARMOR, Duel));
        EXPECT_TRUE(ChooseFirstSkill());
        ASSERT_TRUE(PlayTurn());
        ASSERT_TRUE(Running().As<ShlSkillCtrlSuperArmor>());
        support::RunFrames(1);
        ASSERT_TRUE(Hero()->CheckFlag(CharacterBase::SUPER_ARMOR));

        // An enemy's flinching blow, landing as a hit does once the knight's armour is read.
        const auto attack = New<AttackParam>();
        attack->ShrinkReaction = AttackParam::DAMAGE_SHRINK::SHRINK;
        HitInfo mine;
        mine.Unit = Hero();
        HitInfo theirs;
        theirs.Unit = Enemy();
        theirs.HitNormal = Vec3::Forward;
        theirs.SetAttackParam(attack);
        DamageCtrl& damage = *Hero()->DamageCtrl;
        damage.SetSuperArmor(true);
        damage.SetSuperArmorDieReactionByActionParam(true);
        // Runs last before the blow, so that the health of 1 or the stun value is what the damage
        // code meets.
        arrange(*attack);
        // Cleared so that a flinch seen afterwards can only come from this blow.
        Hero()->ToShrink = false;
        damage.CalcDamage(mine, theirs);
        damage.UpdateDamage(mine, theirs);
        EXPECT_EQ(Hero()->ToShrink, flinches);
        // Only the stunning case sets a stun value, so the other two must leave the knight awake.
        EXPECT_EQ(Hero()->IsStun(), attack->StunValue > 0);
    }
}

TEST_F(LastingSkillTest, BerserkerGrowsWhileTheWarriorHitsAndEndsAfterATurnWithout)
{
    const BattlePlan plan{.Party = {{.Model = "pl0005", .At = {0, -3}}}};
    ASSERT_TRUE(StartWith(SkillInfo::BERSERKER, plan, 2));
    // Read afresh at each call, as the rate changes from turn to turn.
    const auto rate = [] { return Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER); };
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    support::RunFrames(20);
    Photo("berserker_cut_in");
    ASSERT_TRUE(Await([] { return !Hero()->IsMyTurn; }, 600));
    Photo("berserker");
    EXPECT_FLOAT_EQ(rate(), 1.35f);
    EXPECT_GT(Hero()->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER), 1);

    ASSERT_TRUE(AwaitPlayerTurn());
    // The first turn's hit lifts the rate by 0.2, from 1.35 to 1.55, and the rise must be there
    // when the warrior's next turn opens.
    EXPECT_FLOAT_EQ(rate(), 1.55f) << "a stage stronger for the next turn";
    // A short flick away from the foe, which does not come back off the wall to it.
    Flick({0, -1}, 40);
    ASSERT_TRUE(AwaitTurnChange());
    ASSERT_TRUE(AwaitPlayerTurn());
    // Without the berserk both rates stand at exactly 1, and the controller has to be gone as
    // well, not merely idle.
    EXPECT_EQ(rate(), 1) << "a turn without a hit ends the berserk";
    EXPECT_EQ(Hero()->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER), 1);
    EXPECT_FALSE(Running());
}

TEST_F(LastingSkillTest, ThePhysicalHuntOutlastsAStunAndEndsAtTheThirdEndOfTheOwnersTurns)
{
    ASSERT_TRUE(StartWith(SkillInfo::SUPER_ARMOR, Duel));
    // The armour skill serves only as a carrier here: its start state spawns the hunt's controller
    // instead of its own.
    Borrow("Start", "ShlSkillCtrlPhysicalHunt");
    const auto tuning = New<skill7019AdjustParam>();
    // With 2 set here, the end of the casting turn and of the one after it must leave the hunt
    // alive, and the end of the third must finish it.
    tuning->FoxhuntTurn = 2;
    Hero()->SkillParam[PlayerBase::SKILL1]->SkillInfo->SkillAdjustParam = tuning;

    EXPECT_TRUE(ChooseFirstSkill());
    ASSERT_TRUE(PlayTurn());
    const Ref<ShlSkillCtrl> hunt = Running();
    ASSERT_TRUE(hunt.As<ShlSkillCtrlPhysicalHunt>());
    // Stun is put on and taken off by hand, without a blow. It has to be off again before
    // PlayTurn, which needs a hero that can act.
    Hero()->OnStun(1);
    support::RunFrames(2);
    EXPECT_FALSE(hunt->IsDead);
    Hero()->OffStun();
    ASSERT_TRUE(PlayTurn({0, -1}));
    EXPECT_FALSE(hunt->IsDead);
    ASSERT_TRUE(PlayTurn({0, -1}));
    // The controller may be flagged dead or already removed by now, and either counts as ended.
    EXPECT_TRUE(!hunt || hunt->IsDead);
}

TEST_F(LastingSkillTest, ALegendaryReverseSlashThatLandsPaysOffAtTheNextTurnUnlessABlowComesFirst)
{
    // A wait of 9 keeps the enemy quiet until the reward is due. A wait of 1 lets it strike before
    // the hero's next turn, which must cost even the legendary slash its reward.
    const std::tuple<bool, int, bool> cases[] = {
        // Legendary, the enemy's first wait, and whether the reward comes.
        {false, 9, false},
        {true, 9, true},
        {true, 1, false},
    };
    for (const auto& [isLegendary, enemyWait, isRewarded] : cases)
    {
        SCOPED_TRACE(engine::Format("legendary {}, enemy wait {}", isLegendary, enemyWait));
        const BattlePlan plan{.Party = {{.At = {0, -4}}},
                              .Stages = {{.Enemies = {{.FirstWait = enemyWait, .Wait = 9}}}}};
        ASSERT_TRUE(StartWith(SkillInfo::REVERSE_SLASH, plan));
        if (isLegendary)
            Hero()->PassiveId.back() = SkillEffectID::REVERSE_SLASH_LEGE1;
        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        ASSERT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 600));
        Photo("reverse_slash");
        const Ref<ShlSkillCtrl> reward = Running();
        ASSERT_TRUE(reward.As<ShlSkillCtrlReverseSlash>());
        ASSERT_TRUE(AwaitTurnChange());
        // Emptied so that the mana at the next turn shows what was gained since: at least 2 with
        // the reward, less than 2 without it.
        Hero()->Mana = 0;
        ASSERT_TRUE(AwaitPlayerTurn());
        EXPECT_EQ(Hero()->BuffParam->GetValue(SkillEffectID::DAMAGE_UP_PER) > 0, isRewarded);
        EXPECT_EQ(Hero()->Mana >= 2, isRewarded);
        // Paid out or lost, the controller must not outlive this turn.
        EXPECT_TRUE(!reward || reward->IsDead);
    }
}

// Turn-end controllers
// --------------------------------------------------------------------------------------------------

TEST_F(LastingSkillTest, TheChargeAxeCountsTheAlliesTurnsAndEndsWithThem)
{
    // Two allies follow the knight, which gives the axe two turns to count before its side is
    // done.
    BattlePlan plan{.Party = {{.Model = "pl0003"}, {.At = {-5, -6}}, {.At = {5, -6}}}};
    ASSERT_TRUE(StartWith(SkillInfo::CHARGE_LANCE, plan));
    Borrow("Arm", "ShlSkillCtrlChargeAxe");
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(AwaitTurnChange());
    const Ref<ShlSkillCtrlChargeAxe> axe = Running().As<ShlSkillCtrlChargeAxe>();
    ASSERT_TRUE(axe);
    EXPECT_FALSE(axe->IsDead);
    // The count is read as each ally's turn opens: 1 at the first, 2 at the second. The knight's
    // own casting turn is not counted.
    for (int ally = 1; ally <= 2; ++ally)
    {
        ASSERT_TRUE(AwaitPlayerTurn());
        EXPECT_EQ(axe->ChargeTurn, ally);
        Flick({0, -1});
        ASSERT_TRUE(AwaitTurnChange());
    }
    ASSERT_TRUE(Await([] { return Loss(Enemy()) > 0; }, 900));
    EXPECT_TRUE(!axe || axe->IsDead) << "the axe falls once, when its side's turns end";
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(Running());
    // No follow-up move may be left asked for, or the knight would enter it on a later turn.
    EXPECT_FALSE(Hero()->Fsm->GetBoolParameter("ToSkillFootwork"));
}
TEST_F(LastingSkillTest, ABreakWithoutItsShellTellsItsSkillAtTheTurnEndAndGoes)
{
    const std::pair<const char*, bool> cases[] = {
        // The controller, and whether the lance goes on: with nothing marked the soul break aborts instead.
        {"ShlSkillCtrlSoulBreak", false},
        {"ShlSkillCtrlThunderBreak", true},
    };
    for (const auto& [controller, goesOn] : cases)
    {
        SCOPED_TRACE(controller);
        ASSERT_TRUE(StartWith(SkillInfo::CHARGE_LANCE, {.Party = {{.Model = "pl0003"}}}));
        Borrow("Arm", controller);
        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        // The controller appears only once the cast reaches the state that spawns it, so the Ref
        // is taken after this wait.
        ASSERT_TRUE(Await([] { return static_cast<bool>(Running()); }, 600));
        const Ref<ShlSkillCtrl> running = Running();
        bool hasFollowed = true;
        // The condition does two jobs: it notes on each check whether the controller stands
        // exactly where the hero does, and it ends the wait once the controller is gone. One miss
        // keeps hasFollowed false for good.
        ASSERT_TRUE(Await(
            [&] {
                hasFollowed &= !running || running->Position == Hero()->Position;
                return !running || running->IsDead;
            },
            900));
        EXPECT_TRUE(hasFollowed);
        // The wait's outcome is itself the result: running out without a loss is the right end for
        // the soul break, while the thunder break must hurt the enemy in time.
        EXPECT_EQ(Await([] { return Loss(Enemy()) > 0; }, 300), goesOn);
        ASSERT_TRUE(AwaitPlayerTurn());
        EXPECT_FALSE(Running());
    }
}

// Both sides of an arena battle use these skills by auto battle, the rival's through its own lines and events.
class ArenaLastingSkillTest : public LastingSkillTest,
                              public testing::WithParamInterface<std::pair<SkillInfo::SKILL_ID, const char*>>
{
};

TEST_P(ArenaLastingSkillTest, BothSidesCastIt)
{
    const auto [skill, model] = GetParam();
    const BattlePlan::Hero hero{.Model = model, .At = {-1, -2}, .Hp = 90000, .Skills = {skill * 10 + 1}};
    const Ref<BattleContext> context =
        Prepare({.Party = {hero, {.At = {2, -3}, .Hp = 90000}}, .Stages = {{.Enemies = {}, .Type = BATTLE_TYPE::PVP}}});
    // The battle's kind and the rival party are filled in between Prepare and Enter, so that they
    // are in place when the battle is built.
    context->QuestCategory = QUEST_CATEGORY::PVP;
    // The rival fields the same party as the player, so its first member has the skill under test
    // as well.
    context->NpcPartyMember = context->PartyMember;
    ASSERT_TRUE(Enter());

    GameMain& game = *GameMain::Instance();
    const Ref<PlayerBase> rival = game.Npcs.front();
    bool hasRivalCast = false;
    // The listener writes to a local of this test and adds with |=, so other skills cast later do
    // not undo a cast already seen.
    rival->OnExecuteSkill.Add(rival.Get(), [&](SkillInfo::SKILL_ID cast) { hasRivalCast |= cast == skill; });
    game.AutoPlay = true;
    ASSERT_TRUE(Await(
        [&] {
            // Refilled at each check, so that neither side's auto battle has to save up for the
            // skill.
            Hero()->Mana = rival->Mana = FullMana;
            // A cast that has only begun is not enough: the game must also come to rest, which
            // shows that the skill runs to its end on the rival's side.
            return hasRivalCast && !game.IsGameBusy();
        },
        20000));
    ASSERT_TRUE(AwaitTurnChange());
}

INSTANTIATE_TEST_SUITE_P(Skills, ArenaLastingSkillTest,
                         testing::Values(std::pair{SkillInfo::BURNING_RUSH, "pl0001"},
                                         std::pair{SkillInfo::REVERSE_SLASH, "pl0001"},
                                         std::pair{SkillInfo::SUPER_ARMOR, "pl0003"},
                                         std::pair{SkillInfo::BERSERKER, "pl0005"}));
} // namespace lasting_skill_test
