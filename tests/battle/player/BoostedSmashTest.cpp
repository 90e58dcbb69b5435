/*
 * Lets a hero knock an enemy into an ally whose next smash is boosted, and checks the form that
 * the smash takes for four jobs. Smash builds the battle, flicks the leader and polls until its
 * turn is over, recording the states of the ally's smash machine and calling the test's own
 * watcher each frame. Each test then looks for the states of its job and ends with
 * ExpectSmashOver, which depends on values that Smash saved.
 */
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/shell/arrow/ShlArrow.h"
#include "core/fsm/Fsm.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "support/BattleFixture.h"

#include <functional>

namespace boosted_smash_test
{
using support::BattlePlan;

// Job ids as they stand in the character table, where ModelOfJob looks them up.
constexpr int Fencer = 1, Knight = 2, Warrior = 3, Archer = 6;

/// The leader knocks an enemy north, straight at an ally of the job under test, whose next smash is boosted.
class BoostedSmashTest : public support::BattleFixture
{
protected:
    static constexpr Vec2 AllyAt{-3, 3};

    static std::string ModelOfJob(int job)
    {
        // Takes the first character of the job, whichever it is, since only the job matters here.
        const auto row = FirstRow(MasterDataSystem::Instance()->Character(),
                                  [&](const auto& candidate) { return candidate.job_type_id() == job; });
        return row ? row->model_id : "";
    }

    /// Plays the turn, calling `watch` every frame; gives the states that the ally's boosted smash went through.
    std::vector<std::string> Smash(int job, const std::function<void()>& watch = [] {})
    {
        // The plan needs a model from the master data, so the systems must be running before it is
        // built. That is why the steps of starting are taken one by one.
        StartSystems();
        const BattlePlan plan{
            .Party = {{.At = {-3, -5}}, {.Model = ModelOfJob(job), .At = AllyAt}},
            .Stages = {{.Enemies = {{.At = {-3, -2.5f}}, {.At = {5, 6}}}}},
        };
        Fill(plan);
        EXPECT_TRUE(Enter());
        // Set after entering the battle, since the ally does not exist before.
        Ally()->IsSmashBoost = true;
        // Saved before the flick, because a smash may select a skill of its own for a while.
        savedSkill = Ally()->SelectedSkillId;
        Flick({0, 1}, 150);

        std::vector<std::string> states;
        EXPECT_TRUE(Await([&] {
            const std::string state = Ally()->SubFsm[PlayerBase::SMASH2]->CurrentState().Name;
            // Adds a state only when it changes. A state that is entered again later appears
            // again, so the list keeps the order of events.
            if (states.empty() || states.back() != state)
                states.push_back(state);
            watch();
            return !Hero()->IsMyTurn;
        }));
        return states;
    }

    static Ref<PlayerBase> Ally() { return Hero(1); }

    /// What every smash leaves as it found it.
    void ExpectSmashOver() const
    {
        // The first enemy must have been struck by a smash at least once, or the checks after it
        // would prove little.
        EXPECT_GE(Enemy()->SmashHitCount, 1);
        EXPECT_FALSE(Ally()->IsSmashBoost);
        EXPECT_EQ(Ally()->SelectedSkillId, savedSkill);
        // The time rate that smashes share must be back at 1, or the slowdown would last beyond
        // the smash.
        EXPECT_EQ(MasterDeltaTime::Instance()->GetDeltaTime(MasterDeltaTime::TYPE::SMASH), 1);
    }

    static bool Has(const std::vector<std::string>& names, const std::string& name)
    {
        return std::ranges::find(names, name) != names.end();
    }

    SkillInfo::SKILL_ID savedSkill = SkillInfo::NONE;
};

TEST_F(BoostedSmashTest, TheFencerDashesAlongTheBatAndLetsGoOfEveryEnemysDrag)
{
    bool wasDragged = false;
    Vec3 setOff;
    float farthest = 0;
    const auto states = Smash(Fencer, [&] {
        const Ref<EnemyBase> bystander = Enemy(1);
        const bool dashing = Ally()->SubFsm[PlayerBase::SMASH2]->CurrentState().Name == "Dash";
        // Done once, in the first frame of the dash. Should the drag not take hold, the flag stays
        // false and the next frame tries again.
        if (dashing && !wasDragged)
        {
            // An enemy that the dash never touches is held by a drag that would outlast the turn.
            bystander->SetDraggingCharacter(Hero(), Vec3{0, 0, 0.001f}, 6000, 1, false, false, false);
            wasDragged = bystander->IsDragging();
            setOff = Ally()->Position;
        }
        if (dashing)
            farthest = std::max(farthest, engine::Distance(setOff, Ally()->Position));
    });
    // Shows that there was a drag to let go of; otherwise the check that it has ended would pass
    // for nothing.
    ASSERT_TRUE(wasDragged);
    EXPECT_TRUE(Has(states, "Dash"));
    EXPECT_FALSE(Has(states, "Swing"));
    EXPECT_FALSE(Enemy(1)->IsDragging());
    EXPECT_GT(farthest, 2);
    ExpectSmashOver();
}

TEST_F(BoostedSmashTest, TheKnightChargesThroughItsMotionsAndEndsTheActItself)
{
    std::vector<std::string> motions;
    const auto states = Smash(Knight, [&] {
        if (Ally()->SubFsm[PlayerBase::SMASH2]->CurrentState().Name != "Charge")
            return;
        const std::string& motion = Ally()->MotionCtrl->AnimatorStateName;
        // Notes a motion only when it changes, so the first and last entries are those that began
        // and ended the charge.
        if (motions.empty() || motions.back() != motion)
            motions.push_back(motion);
    });
    EXPECT_TRUE(Has(states, "Charge"));
    ASSERT_FALSE(motions.empty());
    EXPECT_EQ(motions.front(), "smash_brace");
    EXPECT_EQ(motions.back(), "smash_lunge");
    EXPECT_TRUE(Has(states, "SmashEnd"));
    ExpectSmashOver();
}

TEST_F(BoostedSmashTest, TheWarriorLeapsAndSwingsOnceItTouchesItsTarget)
{
    const auto states = Smash(Warrior);
    const auto leap = std::ranges::find(states, "Leap");
    ASSERT_NE(leap, states.end());
    // The search starts at the leap, so a swing that came before it would not count.
    EXPECT_NE(std::find(leap, states.end(), "Swing"), states.end());
    ExpectSmashOver();
}

TEST_F(BoostedSmashTest, TheArchersArrowCarriesTheSmashWhileTheArcherStandsStill)
{
    bool sawArrow = false;
    bool archerSmashedSkill = false;
    const auto states = Smash(Archer, [&] {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            if (const Ref<ShlSmashArrow> arrow = unit.As<ShlSmashArrow>(); arrow && !arrow->IsDead)
            {
                sawArrow = true;
                // Once true it stays true, so one frame with a living arrow and the smash skill
                // selected is enough.
                archerSmashedSkill |= Ally()->SelectedSkillId == SkillInfo::JOB006_SMASH_02;
            }
        }
    });
    EXPECT_TRUE(Has(states, "Shot"));
    EXPECT_TRUE(sawArrow);
    EXPECT_TRUE(archerSmashedSkill);
    // The plan gives places as x and z, so the second number of AllyAt becomes z here.
    EXPECT_TRUE(support::IsNear(Ally()->Position, {AllyAt.x, 0, AllyAt.y}, 0.2f));
    ExpectSmashOver();
}
} // namespace boosted_smash_test
