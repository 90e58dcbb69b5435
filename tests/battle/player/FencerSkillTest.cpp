/*
 * Plays the fencer's skills through running battles and checks what they leave behind: lost HP,
 * live shells, states of the skill's machine and the passing of the turn. A test starts a battle
 * with the tested skill on the first hero, chooses the skill, flicks, and then polls a condition
 * until it holds or its limit runs out. The helpers for losses and shells read the battle afresh
 * at each call, so conditions can use them while it runs. What shows for a few frames only is
 * latched in a local flag inside the condition and checked after the wait.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/fencer/ShlJuneBlade.h"
#include "battle/shell/fencer/ShlLaVieEnRose.h"
#include "battle/shell/fencer/ShlSoulBreak.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "battle/stage/StageCtrl.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/object/Log.h"
#include "engine/scene/Scenes.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "support/BattleFixture.h"

#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace fencer_skill_test
{
using support::BattlePlan;
using support::RunFrames;

// Only the party's first member is given the tested skill, so the tests read its progress from
// Hero() at SKILL1, while Hero(1) serves as an ally with a turn of its own.
class FencerSkillTest : public support::BattleFixture
{
protected:
    /// Starts a battle whose first hero knows the skill at level 1.
    [[nodiscard]] Outcome StartWith(SkillInfo::SKILL_ID skill, BattlePlan plan)
    {
        // The systems come up before the lookup, because the skill's row is read from the master
        // data ahead of the battle's start.
        StartSystems();
        // The skill and the level must both match, and the party is then given the row's id, not
        // the skill's.
        const auto row = FirstRow(MasterDataSystem::Instance()->ActiveSkill(), [&](const auto& candidate) {
            return candidate.model_id == skill && candidate.level == 1;
        });
        // The plan is a copy, so the caller's stays as it was. The row replaces whatever skills
        // the first member had, and the party must not be empty, as front() needs an element.
        plan.Party.front().Skills = {row->id};
        return Start(plan);
    }

    // Counted from the maximum and not from the HP at the start of the test, so it is 0 only at
    // full HP, and healing lowers it again. Tests that care about one blow take a reading before
    // it and compare.
    static int64_t Loss(Ref<UnitBase> unit) { return unit->DamageCtrl->HPMax() - unit->DamageCtrl->HP(); }

    /// The caster's live shells of a class.
    template <class T>
    static std::vector<Ref<T>> Shells()
    {
        std::vector<Ref<T>> found;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            // The line may hold shells of other classes, for which the cast gives null. A shell
            // marked dead is left out even while it is still listed, so an empty result means that
            // none is alive.
            if (const Ref<T> shell = unit.As<T>(); shell && !shell->IsDead)
                found.push_back(shell);
        }
        return found;
    }
};

// Soul Break
// ------------------------------------------------------------------------------------------------------------

TEST_F(FencerSkillTest, SoulBreakMarksTheFirstFoeItsSoulTouchesAndBurstsOnceForEveryBlowItTookAtTheTurnEnd)
{
    // The second foe stands beside the first, out of the soul's way but within the reach of the fencer's lunge.
    ASSERT_TRUE(StartWith(SkillInfo::SOUL_BREAK, {.Party = {{.At = {0, -4}}, {.At = {3, -4}}},
                                                  .Stages = {{.Enemies = {{.At = {0, 1}}, {.At = {2.2f, 1}}}}}}));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // The check for an empty list comes first, since front() may not be called without an element.
    ASSERT_TRUE(Await([] { return !Shells<ShlSoulBreak>().empty() && Shells<ShlSoulBreak>().front()->Shoot; }, 300));
    // Held for the rest of the test. The shell may be gone by the later waits, which is why they
    // ask for !mark before they read from it.
    const Ref<ShlSoulBreak> mark = Shells<ShlSoulBreak>().front();
    EXPECT_EQ(mark->StickCharacter, Ref<CharacterBase>(Enemy(0)));
    support::RunFrames(40);
    EXPECT_EQ(mark->StickCharacter, Ref<CharacterBase>(Enemy(0))) << "only the first touch marks";
    EXPECT_EQ(Loss(Enemy(1)), 0);
    // Read after the soul's touch and before the lunge, so that anything the touch took off is not
    // credited to the lunge.
    const int64_t markedLoss = Loss(Enemy(0));
    support::RunFrames(80);
    EXPECT_GT(Loss(Enemy(0)), markedLoss) << "the lunge strikes the marked foe";
    EXPECT_EQ(Loss(Enemy(1)), 0) << "and it alone";

    // The ally strikes the marked foe on its turn; each blow is counted for the burst.
    ASSERT_TRUE(Await([] { return GameMain::Instance()->ActivePlayer() == Hero(1) && IsAwaitingFlick(); }, 900));
    // The lunge may have been counted already, so the ally's blow is measured against the count at
    // this moment and not against zero.
    const int countedBefore = mark->HitCount;
    // The ground plane is x and z, and the flick takes those two. From the starting places, (3,
    // -4) to (0, 1), the difference (-3, 5) has length 5.83 and gives about (-0.51, 0.86).
    const Vec3 toFoe = (Enemy(0)->Position - Hero(1)->Position).Normalized();
    Flick({toFoe.x, toFoe.z});
    ASSERT_TRUE(Await([&] { return mark->HitCount > countedBefore; }, 300));
    const int64_t lossBeforeBurst = Loss(Enemy(0));
    // The fencer shouts as it calls the burst, and not before.
    constexpr const char* cutIn = "pl0122_vo_btl_cutin_02";
    const Ref<SorvaneLibrary::Fsm> skill = Hero()->SkillParam[PlayerBase::SKILL1]->Fsm;
    bool shoutedEarly = false;
    bool shouted = false;
    ASSERT_TRUE(Await(
        [&] {
            const bool playing = AudioSystem::Instance()->IsPlaying(cutIn);
            const bool executing = skill->CurrentState().Name == "Execute";
            // Once the shout has been heard in its proper state, a clip that plays on after
            // Execute has ended is no longer early. Without the last condition the tail of a
            // correct shout would fail the test.
            shoutedEarly |= playing && !executing && !shouted;
            shouted |= playing && executing;
            // A mark that has already gone also ends the wait, and the test for null must come
            // first, because the state's name is read through the mark.
            return !mark || mark->Fsm->CurrentState().Name.starts_with("Burst");
        },
        1200));
    EXPECT_TRUE(shouted);
    EXPECT_FALSE(shoutedEarly);
    ASSERT_TRUE(Await([&] { return !mark || mark->IsDead; }, 600));
    EXPECT_GT(Loss(Enemy(0)), lossBeforeBurst);
    ASSERT_TRUE(AwaitPlayerTurn());
    // Looked at only when the player's turn is back, so that whatever is cleared away at the turn
    // change has been cleared by now.
    EXPECT_TRUE(Hero()->CollisionManager->ExclusiveList.empty());
    EXPECT_TRUE(Shells<ShlSoulBreak>().empty());
}

TEST_F(FencerSkillTest, SoulBreakThrownAtNobodyGivesUpAndLeavesNeitherMarkNorController)
{
    ASSERT_TRUE(StartWith(SkillInfo::SOUL_BREAK, {.Stages = {{.Enemies = {{.At = {8, 8}}}}}}));
    EXPECT_TRUE(ChooseFirstSkill());
    // The foe is at (8, 8), so a flick due west carries the soul away from it.
    Flick({-1, 0});
    // The soul must be seen alive first. A wait for an empty list alone would be met at once,
    // before anything was thrown.
    ASSERT_TRUE(Await([] { return !Shells<ShlSoulBreak>().empty(); }, 120));
    ASSERT_TRUE(Await([] { return Shells<ShlSoulBreak>().empty(); }, 300));
    EXPECT_TRUE(Shells<ShlSkillCtrl>().empty());
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Loss(Enemy()), 0);
}

// June Blade
// ------------------------------------------------------------------------------------------------------------

class JuneBladeTest : public FencerSkillTest
{
protected:
    /// Calls the blades at the foe's side, and waits for the fencer's next turn with them folded round it.
    [[nodiscard]] Outcome Summon()
    {
        // The foe stands beside the fencer's way north: out of its body's reach, within the open ring's.
        if (Outcome started = StartWith(SkillInfo::JUNE_BLADE, {.Stages = {{.Enemies = {{.At = {1.9f, 0}}}}}});
            !started)
            return started;
        // Each step hands back its own failure at once, so the test reports the step that broke
        // and not a later wait that could no longer succeed.
        if (Outcome chosen = ChooseFirstSkill(); !chosen)
            return chosen;
        Flick();
        // The casting turn has to end first. The wait after it then reaches the fencer's next
        // turn, which is where the tests take over.
        if (Outcome turned = AwaitTurnChange(); !turned)
            return turned;
        if (Outcome next = AwaitPlayerTurn(); !next)
            return next;
        // Exactly one ring is demanded, so the tests can take front() without a check of their own
        // and know which ring they hold.
        if (Shells<ShlJuneBlade>().size() != 1)
            return testing::AssertionFailure() << Shells<ShlJuneBlade>().size() << " blade rings are there";
        return testing::AssertionSuccess();
    }
};

TEST_F(JuneBladeTest, TheRingOpensAsTheFencerMovesAndCutsUpToItsLimitInEachOpening)
{
    ASSERT_TRUE(Summon());
    const Ref<ShlJuneBlade> ring = Shells<ShlJuneBlade>().front();
    Photo("june_blade_folded");
    EXPECT_EQ(ring->Rno, ShlJuneBlade::RNO::DEACTIVE) << "folded while its fencer waits";
    EXPECT_EQ(Loss(Enemy()), 0);
    // With the limit lowered to one cut, the first hit already reaches it, and the end of the
    // cutting can be checked as soon as the foe loses HP.
    ring->ATTACK_COUNT = 1;

    // Two plain moves northwards past the foe: each opens the ring, which cuts once and then no more.
    for (int move = 0; move < 2; ++move)
    {
        const int64_t before = Loss(Enemy());
        bool opened = false;
        Flick();
        ASSERT_TRUE(Await(
            [&] {
                if (!opened && ring->Rno == ShlJuneBlade::RNO::ACTIVE && ring->JuneBladeProgress >= 1)
                    Photo(engine::Format("june_blade_ring{}", move));
                // Remembers that the ring was open in some frame up to the loss, so a loss taken
                // while it stayed folded fails the check below.
                opened |= ring->Rno == ShlJuneBlade::RNO::ACTIVE;
                return Loss(Enemy()) > before;
            },
            300));
        EXPECT_TRUE(opened);
        // The expected count is 1 in both passes: each opening begins to count anew, where a
        // running count would stand at 2 after the second move.
        EXPECT_EQ(ring->HitCount, 1);
        EXPECT_FALSE(ring->CollisionManager->Active) << "the limit stops the cutting for this opening";
        ASSERT_TRUE(AwaitPlayerTurn());
        EXPECT_EQ(ring->Rno, ShlJuneBlade::RNO::DEACTIVE);
    }
}

TEST_F(JuneBladeTest, UsedAgainItIsFlickedAsAMoveStrikesThriceAndSpendsTheBlades)
{
    ASSERT_TRUE(Summon());
    const Ref<ShlJuneBlade> ring = Shells<ShlJuneBlade>().front();
    ASSERT_TRUE(ChooseFirstSkill());
    const Ref<SorvaneLibrary::Fsm> skill = Hero()->SkillParam[PlayerBase::SKILL1]->Fsm;
    // The blades are already out, so the machine must have noticed them when the skill was chosen,
    // before the flick is made.
    EXPECT_TRUE(skill->GetBoolParameter("IsAttached"));
    const int64_t before = Loss(Enemy());
    const Vec3 toFoe = (Enemy()->Position - Hero()->Position).Normalized();
    Flick({toFoe.x, toFoe.z});
    // The state is awaited on the way in and again on the way out. A wait for its end alone would
    // be met in the state before it, and the loss would be read before the strikes.
    ASSERT_TRUE(Await([&] { return skill->CurrentState().Name == "Attack"; }, 300));
    EXPECT_TRUE(ring->IsEquip);
    ASSERT_TRUE(Await([&] { return skill->CurrentState().Name != "Attack"; }, 300));
    EXPECT_GT(Loss(Enemy()), before);
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_TRUE(Shells<ShlJuneBlade>().empty()) << "the blades are spent with the turn";
}

// Stinger
// ------------------------------------------------------------------------------------------------------------

TEST_F(FencerSkillTest, StingerThrustsForItsTimeInTheOpenAndStopsAtOnceOnTheWall)
{
    // The wind-up is 18 frames and the finish 22; the thrust runs 30 frames unless a wall stops it first.
    constexpr int WindUp = 18, Thrust = 30, Finish = 22;
    // East is open ground, while south soon meets the wall from the start at z -6.5. Each case
    // starts a battle of its own, so the second does not begin where the first ended.
    const std::pair<Vec2, bool> cases[] = {{{1, 0}, false}, {{0, -1}, true}};
    for (const auto& [way, nearsWall] : cases)
    {
        SCOPED_TRACE(nearsWall);
        // Near the southern wall, clear of it by the fencer's reach, with the foe out of the way.
        ASSERT_TRUE(
            StartWith(SkillInfo::STINGER, {.Party = {{.At = {-4, -6.5f}}}, .Stages = {{.Enemies = {{.At = {5, 8}}}}}}));
        ASSERT_TRUE(ChooseFirstSkill());
        const Ref<SorvaneLibrary::Fsm> skill = Hero()->SkillParam[PlayerBase::SKILL1]->Fsm;
        Flick(way);
        ASSERT_TRUE(Await([&] { return skill->CurrentState().Name == "Plain"; }, 120));
        int frames = 0;
        // The comma operator counts every poll, the last one included, before it looks at the
        // state.
        ASSERT_TRUE(Await([&] { return ++frames, skill->CurrentState().Name != "Plain"; }, 300));
        // The whole motion takes 18 + 30 + 22 = 70 frames, and with four frames of tolerance the
        // open case must reach 66. At the wall the state must be left before frame 18 + 30 = 48,
        // so neither a full thrust nor a full finish after it would pass.
        if (nearsWall)
            EXPECT_LT(frames, WindUp + Thrust);
        else
            EXPECT_GE(frames, WindUp + Thrust + Finish - 4);
    }
}

// Sonic Blade
// ------------------------------------------------------------------------------------------------------------

TEST_F(FencerSkillTest, TheLegendarySonicBladeCutsThroughTheFoeOnADashThatRaisesNoSmokeUnlikeAPlainFlick)
{
    ASSERT_TRUE(
        StartWith(SkillInfo::SONIC_BLADE, {.Party = {{.At = {0, -6}}}, .Stages = {{.Enemies = {{.At = {0, 0}}}}}}));
    const auto smoking = [] {
        return std::ranges::any_of(engine::Scenes::FindComponents<VfxObject>(), [](const Ref<VfxObject>& vfx) {
            // Effects that are switched off do not count, nor does smoke that is bound to another
            // unit.
            return vfx->GetNode()->IsActiveSelf() && vfx->ConstraintTarget == Hero()->GetNode() &&
                   vfx->GetNode()->Name.starts_with("efp_dash_");
        });
    };
    // The flag is read directly because the smoke has to be watched in every poll up to the end of
    // the turn, inside one condition.
    const auto turnIsOver = [] { return !StageCtrl::Instance()->IsBattle; };

    // A plain full flick trails smoke.
    bool smoked = false;
    // This flick is the control. It proves that the search can find smoke at all, without which
    // finding none during the skill would mean nothing.
    Flick();
    // The left side runs in each poll and yields the latched flag, so the wait ends only when
    // smoke has been seen and the turn is over. A flick without smoke runs into the limit.
    ASSERT_TRUE(Await([&] { return (smoked |= smoking()) && turnIsOver(); }, 900));
    EXPECT_TRUE(smoked);
    ASSERT_TRUE(AwaitPlayerTurn());
    // Set only now, so that the plain flick was played without this passive. The id is the skill's
    // times ten plus one, as 123 would give 1231, and it overwrites the last slot, which must
    // exist.
    Hero()->PassiveId.back() = SkillInfo::SONIC_BLADE * 10 + 1;
    // The plain flick has moved the fencer and may have hurt the foe, so the place and the loss
    // are both read anew.
    const Vec3 start = Hero()->Position;
    const int64_t lossBefore = Loss(Enemy());

    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    float reach = 0;
    int64_t cutLoss = 0;
    // The plain flick left the flag true.
    smoked = false;
    ASSERT_TRUE(Await(
        [&] {
            smoked |= smoking();
            // The greatest distance is kept, as a rebound may bring the fencer back towards its
            // start before the turn ends.
            reach = std::max(reach, engine::Distance(Hero()->Position, start));
            // Only the first poll that sees a new loss gets in, so cutLoss leaves out later hits
            // and the photo is taken once.
            if (cutLoss == 0 && Loss(Enemy()) > lossBefore)
            {
                cutLoss = Loss(Enemy()) - lossBefore;
                Photo("SonicBladeDrawingCut");
            }
            return turnIsOver();
        },
        900));
    EXPECT_FALSE(smoked);
    EXPECT_GT(reach, 3) << "the fencer dashes along the flick";
    EXPECT_GT(cutLoss, 0);
}

// Lock-on dives
// ------------------------------------------------------------------------------------------------------------

TEST_F(FencerSkillTest, FlareRideWithNoFoeAlongTheFlickLandsAsFarAsTheFlickIsStrong)
{
    // The aim lies 2.5 to 8 along the flick by its strength. The flight covers a tenth of the way to it in each frame
    // from 85 to 95 of the motion, eleven tenths in all, and the dash beneath creeps 0.01 a frame at full strength over
    // the ride's 110 frames. The fencer starts right of the middle, so that the longest flight ends short of the left
    // wall.
    for (const float pixelsPerFrame : {40.0f, 90.0f})
    {
        SCOPED_TRACE(pixelsPerFrame);
        ASSERT_TRUE(
            StartWith(SkillInfo::FLARE_RIDE, {.Party = {{.At = {3, 0}}}, .Stages = {{.Enemies = {{.At = {6, 6}}}}}}));
        const Vec3 start = Hero()->Position;
        ASSERT_TRUE(ChooseFirstSkill());
        Flick({-1, 0}, pixelsPerFrame);
        ASSERT_TRUE(AwaitTurnChange());
        const Vec3 travelled = Hero()->Position - start;
        // The strength is taken from the hero and not worked out from the pixels, so the check
        // covers the flight alone and not how a flick is measured.
        const float level = Hero()->FlickLevel;
        // The first term is the flight, eleven tenths of the aim, and the second the creep, 0.01 *
        // 110 frames. At level 1 that is 8.8 + 1.1 = 9.9, which takes the fencer from x 3 to -6.9;
        // at level 0 it is 2.75.
        EXPECT_NEAR(travelled.x, -(1.1f * std::lerp(2.5f, 8.0f, level) + 1.1f * level), 0.3f) << "level " << level;
        EXPECT_NEAR(travelled.z, 0, 0.3f);
        EXPECT_EQ(Loss(Enemy()), 0);
    }
}

TEST_F(FencerSkillTest, LethalStrikeHurtsADownedFoeByItsTunedRateAndPutsTheRateBack)
{
    // Keyed by whether the foe was down, so the two runs can be compared after the loop.
    std::map<bool, int64_t> blowDamage;
    for (const bool isDown : {false, true})
    {
        SCOPED_TRACE(isDown);
        ASSERT_TRUE(StartWith(SkillInfo::LETHAL_STRIKE, {.Stages = {{.Enemies = {{.At = {0, 1}}}}}}));
        if (isDown)
            Enemy()->SetIsInDown(true);
        // What the blow itself takes off, apart from the leap's touch and any bounce afterwards.
        int64_t lossBefore = 0;
        Enemy()->CollisionManager->OnPreDamage.Add(Enemy().Get(), [&](HitInfo&, HitInfo&) {
            lossBefore = Loss(Enemy());
            return true;
        });
        // The handler before the damage has noted the loss so far, and by now the hit has been
        // taken off. A loss of 120 before and 420 after makes this hit worth 300.
        Enemy()->CollisionManager->OnDamage.Add(Enemy().Get(), [&](HitInfo&, HitInfo& other) {
            // Hits with a rate below 100 are passed over, and once a blow is recorded, later ones
            // cannot overwrite it.
            if (other.AttackParam() && other.AttackParam()->AttackRate >= 100 && !blowDamage.contains(isDown))
                blowDamage[isDown] = Loss(Enemy()) - lossBefore;
            return true;
        });
        ASSERT_TRUE(ChooseFirstSkill());
        Flick();
        ASSERT_TRUE(AwaitTurnChange());
        // Checked in both runs, because a rate that stayed raised would also strengthen the skills
        // of later turns.
        EXPECT_EQ(Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL), 1);
    }
    // Indexing a map adds a zero for a missing key, so a blow that was never recorded fails here
    // and does not become a division by zero.
    ASSERT_GT(blowDamage[false], 0);
    // The tuned rate is 1.8.
    EXPECT_NEAR(static_cast<float>(blowDamage[true]) / static_cast<float>(blowDamage[false]), 1.8f, 0.2f);
}

// La Vie en Rose
// ------------------------------------------------------------------------------------------------------------

TEST_F(FencerSkillTest, LaVieEnRoseLeavesOneRoseOnEachFoeItStrikesAndTheyBurstWithTheChainsCount)
{
    ASSERT_TRUE(StartWith(SkillInfo::LA_VIE_EN_ROSE,
                          {.Stages = {{.Enemies = {{.At = {0, 0}}, {.At = {2.5f, 2}}, {.At = {-2.5f, 3}}}}}}));
    ASSERT_TRUE(ChooseFirstSkill());
    Flick();
    // The pointers serve only to tell the foes apart and are never followed.
    std::set<const UnitBase*> marked;
    std::vector<Ref<ShlLaVieEnRose>> roses;
    ASSERT_TRUE(Await(
        [&] {
            for (const Ref<ShlLaVieEnRose>& rose : Shells<ShlLaVieEnRose>())
            {
                if (std::ranges::find(roses, rose) == roses.end())
                {
                    roses.push_back(rose);
                    // insert reports false in second when the foe is already in the set, which
                    // would mean a second rose on it.
                    EXPECT_TRUE(marked.insert(rose->AttachUnit.Get()).second) << "one rose to a foe";
                }
            }
            // all_of is true for an empty list, so without the first check the wait would end
            // before any rose had appeared.
            return !roses.empty() && std::ranges::all_of(roses, [](const auto& rose) { return rose->IsTriggered; });
        },
        600));
    ASSERT_GE(roses.size(), 2u);
    const int count = roses.front()->HitCnt;
    // A foe can be struck more than once in the chain, so the count may exceed the number of roses
    // but not fall below it.
    EXPECT_GE(count, static_cast<int>(roses.size()));
    std::vector<std::pair<Ref<UnitBase>, int64_t>> before;
    for (const Ref<ShlLaVieEnRose>& rose : roses)
    {
        EXPECT_EQ(rose->HitCnt, count) << "every rose takes the chain's count";
        // The foe is stored beside its loss because the rose may be gone after the burst, and its
        // AttachUnit could then no longer be read.
        before.emplace_back(rose->AttachUnit, Loss(rose->AttachUnit));
    }
    ASSERT_TRUE(
        Await([&] { return std::ranges::all_of(roses, [](const auto& rose) { return !rose || rose->IsDead; }); }, 300));
    for (const auto& [foe, loss] : before)
        EXPECT_GT(Loss(foe), loss) << "each rose bursts on its own foe";
}
// Red Line
// ------------------------------------------------------------------------------------------------------------

TEST_F(FencerSkillTest, RedLineAnswersAFoeThatComesAtTheWaitingFencerAndEndsAsItsOwnTurnBegins)
{
    ASSERT_TRUE(StartWith(SkillInfo::RED_LINE, {.Party = {{.At = {0, -3}}, {.At = {3, -3}}},
                                                .Stages = {{.Enemies = {{.At = {0, 0}, .FirstWait = 1, .Wait = 9}}}}}));
    ASSERT_TRUE(ChooseFirstSkill());
    Flick();
    const Ref<SorvaneLibrary::Fsm> skill = Hero()->SkillParam[PlayerBase::SKILL1]->Fsm;
    // Atomic, so that counting stays correct even if a line is logged on another thread.
    std::atomic<int> cutsLogged = 0;
    const engine::Log::Listener listener([&](engine::Log::Level, const std::string& line) {
        if (line == "attack2 final")
            ++cutsLogged;
    });
    bool answered = false;
    int cuts = 0;
    std::string last;
    // The ally flicks away; then the foe comes at the fencer on its turn.
    ASSERT_TRUE(Await(
        [&] {
            // The ally's flick is made inside the condition, so that the skill's states are
            // watched without a gap from here until the answer.
            if (IsAwaitingFlick() && GameMain::Instance()->ActivePlayer() == Hero(1))
                Flick({0, -1});
            const std::string& now = skill->CurrentState().Name;
            answered |= now.starts_with("Answer");
            // Counts a cut when its state is left, not in each frame it lasts: for the names XCut,
            // XCut, Root the count rises once, at the third poll.
            if (now != last && last.ends_with("Cut"))
                ++cuts;
            last = now;
            return answered && Loss(Enemy()) > 0;
        },
        900));
    EXPECT_EQ(Hero()->Fsm->CurrentState().Name, "SkillFootwork") << "the answer does not end the stance";
    // Goes on with the same last and cuts, so a cut still running when the first wait ended is
    // counted once here.
    ASSERT_TRUE(Await([&] {
        const std::string& now = skill->CurrentState().Name;
        if (now != last && last.ends_with("Cut"))
            ++cuts;
        last = now;
        return IsAwaitingFlick();
    }));
    EXPECT_EQ(skill->CurrentState().Name, "Root");
    EXPECT_TRUE(Hero()->CollisionManager->ExclusiveList.empty());
    EXPECT_FALSE(Hero()->TargetCharacter);
    EXPECT_GE(cuts, 1);
    // The two counts come from different sources, the changes of state and the log, so a cut that
    // ends without its line shows up as a difference.
    EXPECT_EQ(cutsLogged, cuts) << "each cut notes its end in the log";
}

TEST_F(FencerSkillTest, RedLineFeelsAFoeComingFromBehindAndTurnsItsAnswerOnIt)
{
    // The fencer faces north, well off the middle of the arena, and the foe comes at its back from the south; the
    // line throws it into the south wall, from which it comes back onto the cut.
    ASSERT_TRUE(
        StartWith(SkillInfo::RED_LINE, {.Party = {{.At = {3, -0.8f}}, {.At = {-4, 3}}},
                                        .Stages = {{.Enemies = {{.At = {3, -4.3f}, .FirstWait = 1, .Wait = 9}}}}}));
    // Both answers must find it: the red line, a shell of its own, and then the fencer's own cut.
    int lines = 0, cuts = 0;
    float aim = 0; ///< How squarely the fencer faced the foe as its cut landed.
    Enemy()->CollisionManager->OnDamage.Add(Enemy().Get(), [&](HitInfo&, HitInfo& other) {
        if (other.AttackParam() && other.AttackParam()->SkillId == SkillInfo::RED_LINE)
        {
            // The filter on the skill keeps out other hits. Of the rest, a hit whose unit is the
            // fencer is its own cut, and one from another unit is put down to the line.
            ++(other.Unit == Hero() ? cuts : lines);
            // The dot product is the cosine of the angle between the fencer's facing and the foe:
            // 1 straight ahead, -1 behind, where the foe begins. The 0.9 asked for below allows
            // about 26 degrees.
            if (other.Unit == Hero())
                aim = engine::Dot(Hero()->Forward(), (Enemy()->Position - Hero()->Position).Normalized());
        }
        return true;
    });
    ASSERT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await(
        [&] {
            if (IsAwaitingFlick() && GameMain::Instance()->ActivePlayer() == Hero(1))
                Flick({-1, 0});
            // The fencer's own next turn ends the wait too, so if no cut lands, the checks below
            // fail with the battle's description.
            return cuts > 0 || IsAwaitingFlick() && GameMain::Instance()->ActivePlayer() == Hero();
        },
        1800));
    EXPECT_GT(lines, 0) << Describe();
    EXPECT_GT(cuts, 0) << Describe();
    EXPECT_GT(aim, 0.9f) << "lines " << lines << ", cuts " << cuts;
}

// Death Reverse
// ------------------------------------------------------------------------------------------------------------

// The stance is still held as the fencer's next turn begins; when it breaks while that turn's skill waits to be
// launched, that skill goes on. Chosen by touch, another skill or the stance again; or on auto, by the battle AI.
TEST_F(FencerSkillTest, ABrokenDeathReverseLeavesTheSkillOfTheFencersNextTurnToGoOn)
{
    enum class Next
    {
        OtherSkill,
        SameSkill,
        Auto,
    };
    // StartWith gives a single skill, and the fencer needs two here, so the test looks up the rows
    // and starts the battle itself.
    StartSystems();
    const auto rowOf = [](SkillInfo::SKILL_ID skill) {
        return FirstRow(MasterDataSystem::Instance()->ActiveSkill(),
                        [&](const auto& row) { return row.model_id == skill && row.level == 1; })
            ->id;
    };
    for (const auto& [next, name] :
         {std::pair{Next::OtherSkill, "another skill by touch"},
          std::pair{Next::SameSkill, "the stance again by touch"}, std::pair{Next::Auto, "on auto"}})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(
            Start({.Party = {{.At = {0, -3}, .Skills = {rowOf(SkillInfo::DEATH_REVERSE), rowOf(SkillInfo::FLASH_RUSH)}},
                             {.At = {3, -3}}},
                   .Stages = {{.Enemies = {{.At = {0, 4}}}}}}));
        ASSERT_TRUE(ChooseFirstSkill());
        Flick();
        ASSERT_TRUE(AwaitTurnChange());
        ASSERT_TRUE(AwaitPlayerTurn());
        ASSERT_EQ(GameMain::Instance()->ActivePlayer(), Hero(1));
        Flick({0, -1});
        ASSERT_TRUE(AwaitTurnChange());
        // The wait names the fencer, since the ally's turn is a player's turn as well.
        ASSERT_TRUE(Await([] { return IsAwaitingFlick() && GameMain::Instance()->ActivePlayer() == Hero(); }))
            << Describe();
        const Ref<ShlSkillCtrl> stance = Hero()->ShlSkillCtrlList.at(PlayerBase::SKILL1);
        ASSERT_TRUE(stance && !stance->IsDead) << "the stance lasts into the fencer's next turn";

        // Filled up so that the choice does not depend on what the first cast left over.
        Hero()->Mana = FullMana;
        if (next == Next::Auto)
        {
            GameMain::Instance()->AutoPlay = true;
            ASSERT_TRUE(Await([] { return Hero()->AutoMoveRno == PlayerBase::AUTO_MOVE_RNO::WAIT; })) << Describe();
        }
        else
        {
            RunFrames(30);
            // The buttons follow the order of the skills in the plan: Skill0 is the stance again,
            // Skill1 the other skill.
            ASSERT_TRUE(Press(next == Next::OtherSkill ? "Skill1" : "Skill0"));
            RunFrames(20);
        }
        // Read from the hero because on auto the AI makes the choice. When the stance was chosen
        // again, the flow below is the same machine that cast it.
        const SkillInfo::SKILL_ID chosen = Hero()->SelectedSkillId;
        ASSERT_NE(chosen, SkillInfo::NONE);
        const Ref<SorvaneLibrary::Fsm> flow =
            Hero()->SkillParam.at(Hero()->ConvertSkillIdToIndex(chosen, Hero()->SelectedSkillLevel))->Fsm;
        // The skill must be chosen but not yet launched, or the break below would come at the
        // wrong moment.
        ASSERT_EQ(flow->CurrentState().Name, "Standby");

        // Breaks the stance by hand in exactly this frame, with no need for a blow to arrive in
        // time.
        stance->ActIdle();
        if (next != Next::Auto)
            Flick();
        // An expectation and not an assertion, so that a turn that hangs still reaches the line
        // that switches auto play off before the next case.
        EXPECT_TRUE(AwaitTurnChange()) << "skill " << chosen << " in '" << flow->CurrentState().Name << "'\n"
                                       << Describe();
        EXPECT_TRUE(Hero()->IsSkillDone);
        GameMain::Instance()->AutoPlay = false;
    }
}

// Final Attack
// ------------------------------------------------------------------------------------------------------------

TEST_F(FencerSkillTest, TheLegendaryFinalAttackEndsInABlastThatSparesTheAlliesAndLeavesTheFencerOneHp)
{
    ASSERT_TRUE(StartWith(SkillInfo::FINAL_ATTACK,
                          {.Party = {{.At = {0, -3}}, {.At = {1.5f, -3}}}, .Stages = {{.Enemies = {{.At = {0, 0}}}}}}));
    Hero()->PassiveId.back() = SkillInfo::FINAL_ATTACK * 10 + 1;
    ASSERT_TRUE(ChooseFirstSkill());
    Flick();
    // Seen once during the skill and checked again after the turn, so a fencer that drops to 1 HP
    // and then dies, or is healed, does not pass.
    ASSERT_TRUE(Await([] { return Hero()->DamageCtrl->HP() == 1; }, 600));
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Hero()->DamageCtrl->HP(), 1);
    EXPECT_FALSE(Hero()->IsDead);
    // The ally starts only 1.5 from the fencer, and a loss of 0 means that it is still at full HP.
    EXPECT_EQ(Loss(Hero(1)), 0) << "the blast spares the other allies";
    EXPECT_GT(Loss(Enemy()), 0);
}
} // namespace fencer_skill_test
