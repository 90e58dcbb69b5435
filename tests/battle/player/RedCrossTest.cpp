/*
 * Plays the two-hero cross skill in a running battle and follows it by the names of the states
 * that both heroes pass through. The warrior's flow runs in the state machine of its skill slot,
 * the partner's in that of its job slot. The warrior's skill record ties them together, holding
 * the partner, the stop flag and the list of line effects. The tests choose the skill first and
 * flick afterwards, and a filled effect list tells them that the crossing is done.
 */
#include "battle/player/skill/warrior/RedCross.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

#include <set>

namespace red_cross_test
{
using support::BattlePlan;

/// The warrior of the gacha who brings Red Cross.
constexpr auto Warrior = "pl0037";

/// The warrior leads a party of four, so that the member before it is the fourth.
class RedCrossTest : public support::BattleFixture
{
protected:
    // Stops short of the flick, so that a test can still change a hero before the skill launches.
    // The first step that fails ends it with that step's outcome.
    [[nodiscard]] Outcome Choose()
    {
        // A held skill is written as its id times ten plus its level, here level 1.
        BattlePlan plan{.Party = {{.Model = Warrior, .At = {0, -4}, .Skills = {SkillInfo::RED_CROSS * 10 + 1}},
                                  {.Model = "pl0035", .At = {-4, -6}},
                                  {.Model = "pl0036", .At = {4, -6}},
                                  {.Model = "pl0003", .At = {3, -1}}},
                        .Stages = {{.Enemies = {{.At = {0, 1}}}}}};
        if (Outcome started = Start(plan); !started)
            return started;
        return ChooseFirstSkill();
    }

    static Shared<SkillParamSkill3018> Record()
    {
        return Hero()->SkillParam.at(PlayerBase::SKILL1).As<SkillParamSkill3018>();
    }
    static std::string SkillState() { return Hero()->SubFsm[PlayerBase::SKILL1]->CurrentState().Name; }
    static std::string JobState(int slot) { return Hero(slot)->SubFsm[PlayerBase::JOB]->CurrentState().Name; }
    // Counts from full HP whoever struck, so one hero's share has to be taken as the difference
    // between two moments.
    static int64_t Loss() { return Enemy()->DamageCtrl->HPMax() - Enemy()->DamageCtrl->HP(); }
};

TEST_F(RedCrossTest, WarriorAndPartnerCrossOnTheTargetAndLeaveTwoLinesFor180Frames)
{
    ASSERT_TRUE(Choose());
    const Ref<PlayerBase> partner = Hero(3);
    Flick();

    std::set<std::string> warriorStates;
    std::set<std::string> partnerStates;
    // Minus one stands for not yet noted, since a loss of 0 is a valid reading.
    int64_t lossBeforePartner = -1;
    int64_t lossByPartner = 0;
    ASSERT_TRUE(Await(
        [&] {
            warriorStates.insert(SkillState());
            partnerStates.insert(JobState(3));
            // Noted once, at the first check that finds the partner dashing, while the difference
            // below is renewed at each check of its attack. With 300 lost at first and 450 at the
            // last look, the share is 150.
            if (JobState(3) == "RedCrossMove" && lossBeforePartner < 0)
                lossBeforePartner = Loss();
            if (JobState(3) == "RedCrossAttack" && lossBeforePartner >= 0)
                lossByPartner = Loss() - lossBeforePartner;
            return !Record()->VfxList.empty();
        },
        900))
        << Describe();
    EXPECT_EQ(Record()->partner, partner);
    for (const char* state : {"Pass1", "Wait", "Pass2", "Final"})
        EXPECT_TRUE(warriorStates.contains(state)) << state;
    EXPECT_FALSE(warriorStates.contains("Miss"));
    for (const char* state : {"RedCross", "RedCrossMove", "RedCrossAttack"})
        EXPECT_TRUE(partnerStates.contains(state)) << state;
    EXPECT_GT(lossByPartner, 0) << "the partner's dash strikes the target too";
    EXPECT_EQ(Record()->VfxList.size(), 2);
    support::RunFrames(20);
    Photo("red_cross_lines");

    // The lines appear once both have come to rest, and go 180 frames later, counting their first.
    int frames = 21;
    ASSERT_TRUE(Await(
        [&] {
            if (Record()->VfxList.empty())
                return true;
            // Counting starts at 21, the frame that first showed the lines plus the twenty just
            // run, so 159 more checks that still find them make 180.
            ++frames;
            return false;
        },
        400));
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(partner->PlayerFlag & PlayerBase::NO_SMASH, 0) << "the partner may be smashed again";
    EXPECT_NE(partner->SelectedSkillId, SkillInfo::RED_CROSS) << "the lent skill is given back";
    EXPECT_TRUE(PlayTurn());
}

TEST_F(RedCrossTest, AWallTouchedWhileWaitingStopsNeitherTheWarriorNorThePartner)
{
    ASSERT_TRUE(Choose());
    const Ref<PlayerBase> partner = Hero(3);
    Flick();
    ASSERT_TRUE(Await([] { return JobState(3) == "RedCross"; }, 600)) << Describe();
    ASSERT_EQ(SkillState(), "Wait");
    // Has to hold beforehand, or the same check after the push would tell nothing about the wall.
    ASSERT_FALSE(Record()->IsStopped);

    for (const Ref<PlayerBase>& waiting : {Hero(), partner})
    {
        const BgHitInfo wall{
            .IsHit = true, .HitPos = waiting->Position, .HitEdgePos = waiting->Position, .HitNormal = {1, 0, 0}};
        waiting->OnScrPush(wall);
        waiting->OnPostScrPush(wall);
    }
    EXPECT_FALSE(Record()->IsStopped) << "the second pass must not stop at once";
    EXPECT_EQ(JobState(3), "RedCross");
    ASSERT_TRUE(Await([] { return !Record()->VfxList.empty(); }, 900)) << Describe();
    EXPECT_EQ(Record()->VfxList.size(), 2);
}

TEST_F(RedCrossTest, WithThePartnerStunnedTheWarriorGoesAlone)
{
    ASSERT_TRUE(Choose());
    // Comes between the choice and the flick, so that the partner is already stunned when the
    // skill launches.
    Hero(3)->StatusManager->OnStun(2);
    ASSERT_TRUE(Hero(3)->IsStun());
    Flick();

    std::set<std::string> warriorStates;
    ASSERT_TRUE(Await(
        [&] {
            warriorStates.insert(SkillState());
            return SkillState() == "End";
        },
        900))
        << Describe();
    EXPECT_TRUE(warriorStates.contains("Miss"));
    EXPECT_TRUE(warriorStates.contains("MissAttack"));
    EXPECT_FALSE(warriorStates.contains("Pass1"));
    EXPECT_EQ(JobState(3), "Root");
    EXPECT_GT(Loss(), 0);
    EXPECT_TRUE(Record()->VfxList.empty()) << "a lone dash draws no lines";
}
} // namespace red_cross_test
