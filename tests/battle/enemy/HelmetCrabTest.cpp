#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/RollActs.h"
#include "battle/enemy/boss/em046/Em046.h"
#include "battle/enemy/boss/em046/Em046Act.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/stage/BattleContext.h"
#include "engine/scene/Scenes.h"

namespace helmet_crab_test
{
using enum Em046State;
using Action = Em046ActionType;

class HelmetCrab : public BossFixture<Em046, Em046State, 20000>
{
protected:
    Outcome Meet(const std::string& model = "em046_02") { return MeetBoss(model); }

    /// The action that each of its next `count` thinks chose, a dash and its blow counted as the blow; `beforeThink`
    /// runs in every frame that it waits for its turn.
    static std::vector<Action> Choices(size_t count, const std::function<void()>& beforeThink = {})
    {
        std::vector<Action> chosen;
        Em046State last = Em046State::Unlisted;
        EXPECT_TRUE(Watch(
            [&] {
                const Em046State state = Boss()->State();
                if (state == fw && beforeThink)
                    beforeThink();
                if (last == think && state != think)
                    chosen.push_back(Plain(static_cast<Action>(Boss()->Fsm->GetIntParameter("ActionType"))));
                last = state;
                return chosen.size() == count;
            },
            60000))
            << Describe();
        return chosen;
    }

    static Action Plain(Action action)
    {
        switch (action)
        {
        case Action::DASH_PUNCH: return Action::PUNCH;
        case Action::DASH_ATOMICHEAD: return Action::ATOMICHEAD;
        case Action::DASH_CALL_MINIONS: return Action::CALL_MINIONS;
        default: return action;
        }
    }

    /// Runs until the boss's flow is in the state of that name, one of those that its code does not name.
    [[nodiscard]] static Outcome AwaitNamed(const std::string& name, int maxFrames = 40000)
    {
        return Watch([name] { return Boss()->Fsm->CurrentState().Name == name; }, maxFrames);
    }

    /// Knocks it down on its helmet, as a blow to its head does, and runs until it lies there.
    [[nodiscard]] static Outcome KnockOnItsHelmet()
    {
        const Ref<Em046> crab = Boss();
        crab->IsKnockDown = true;
        crab->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::HEAD_KNOCKDOWN, true);
        crab->toDown = true;
        crab->SetDamageReaction();
        return Watch([crab] { return crab->State() == down_fw; }, 600);
    }

    static int LiveMinions()
    {
        return static_cast<int>(std::ranges::count_if(
            Boss()->Minions, [](const Ref<EnemyBase>& minion) { return minion && !minion->IsDead; }));
    }
};

// The pattern's moves come in turn; a punch with both heroes about becomes a body press; the roll waits a turn behind
// its arrow.
TEST_F(HelmetCrab, FollowsItsPatternAndPressesThoseWhoCrowdIt)
{
    ASSERT_TRUE(Meet());
    EXPECT_EQ(Choices(4), (std::vector{Action::PUNCH, Action::ROLLING, Action::PUNCH, Action::FLYING_BODYPRESS}));

    // Both heroes close by: the pattern's next punch turns into a body press.
    const auto crowd = [] {
        Hero(0)->Position = Boss()->Position + Vec3{-1.5f, 0, 0};
        Hero(1)->Position = Boss()->Position + Vec3{1.5f, 0, 0};
    };
    EXPECT_EQ(Choices(1, crowd), (std::vector{Action::BODYPRESS}));
    EXPECT_EQ(Boss()->PatternIndex, 1);
}

// Its roll gathers speed by its acceleration for each second of its own time.
TEST_F(HelmetCrab, ItsRollGathersSpeedBySeconds)
{
    using Roll = RollAtkLoopAct<Em046>;
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitNamed("atk_rolling")) << Describe();
    support::RunFrames(1);
    const auto roll = Boss()->ActionManager->CurrentAction.As<Roll>();
    ASSERT_TRUE(roll);
    ASSERT_EQ(roll->Rno, Roll::RNO::MOVE);
    // It rolls from the middle of the arena, where no wall is near.
    Boss()->Position = Vec3::Zero;
    roll->Dir = Vec3::Forward;
    const float acceleration = roll->ActParam->ActionPhysicsParam.Acceleration.Value;
    const float before = roll->Speed;
    float seconds = 0;
    while (seconds < 0.1f)
    {
        support::RunFrames(1);
        ASSERT_EQ(roll->Rno, Roll::RNO::MOVE) << "met a wall after " << seconds << " s";
        seconds += Boss()->DeltaTimeSec();
    }
    EXPECT_NEAR(roll->Speed - before, acceleration * seconds, 1e-3f);
}

// On the last turn of its anger it goes to the middle, shows its circle a turn, strikes hardest at those nearest, and
// lies through one check before it gets up.
TEST_F(HelmetCrab, StrikesAtTheCentreOnItsLastAngryTurnAndStaysDownOneCheck)
{
    ASSERT_TRUE(Meet("em046_01"));
    const Ref<Em046> crab = Boss();
    const auto lastAngryTurn = [crab] {
        if (!crab->IsAnger)
            crab->OnAnger();
        crab->AngerTurnCount = crab->EnemySetup()->AngerTurnNum - 1;
    };
    support::RunFrames(2);
    lastAngryTurn();
    support::RunFrames(30);
    Photo("helmet_crab_anger");
    EXPECT_EQ(Choices(1, lastAngryTurn), (std::vector{Action::ATOMICHEAD}));
    EXPECT_EQ(crab->PatternIndex, 1) << "the pattern moves on under the anger's rule too";
    ASSERT_TRUE(AwaitState(atk_atomichead_sign_l)) << Describe();
    EXPECT_LT(engine::Distance(crab->Position, Vec3::Zero), Em046ActDashLoop::StopDistanceForTargetPos);
    support::RunFrames(40);
    EXPECT_FLOAT_EQ(crab->VfxTarget.GetDispRange(), crab->AdjustParam->AtomicHead.SignRadius);
    Photo("helmet_crab_head_sign");
    ASSERT_TRUE(AwaitNamed("atk_atomichead")) << Describe();
    support::RunFrames(34);
    Photo("helmet_crab_head_strike");
    ASSERT_TRUE(AwaitNamed("head_daze")) << Describe();
    EXPECT_TRUE(crab->IsInDown);
    EXPECT_EQ(crab->DownCount, 1);
    support::RunFrames(20);
    Photo("helmet_crab_dazed");

    int checks = 0;
    Em046State last = Em046State::Unlisted;
    ASSERT_TRUE(Watch(
        [&] {
            const Em046State state = crab->State();
            if (state != last && crab->Fsm->CurrentState().Name == "getup_check")
                ++checks;
            last = state;
            return state == getup;
        },
        40000))
        << Describe();
    EXPECT_EQ(checks, 2) << "the first check keeps it down, the second lets it up";
    EXPECT_EQ(crab->DownCount, 0);
}

// A fallen step of its life calls the missing minions at the middle, using up every step passed; they take turns. While
// all stand no call comes; once one falls, only its slot is filled again.
TEST_F(HelmetCrab, CallsItsMinionsAsItsLifeFallsAndTheyTakeTurns)
{
    ASSERT_TRUE(Meet("em046_03"));
    const Ref<Em046> crab = Boss();
    support::RunFrames(2);
    SetHpRatio(crab, 0.3);
    EXPECT_EQ(Choices(1), (std::vector{Action::CALL_MINIONS}));
    EXPECT_EQ(crab->CallMinionCount, 2) << "0.75 and 0.5 both passed";
    ASSERT_TRUE(AwaitState(call_minions)) << Describe();
    support::RunFrames(50);
    Photo("helmet_crab_call");
    ASSERT_TRUE(Watch([] { return LiveMinions() == 2; })) << Describe();
    for (const Ref<EnemyBase>& minion : crab->Minions)
    {
        EXPECT_EQ(minion->enemy_id, 3303) << "a plain little crab of its element";
        EXPECT_GT(std::abs(minion->Position.x), 1.0f);
    }
    const Ref<EnemyBase> kept = crab->Minions[1];
    ASSERT_TRUE(Watch([kept] { return kept->Fsm->CurrentState().Name == "ExecuteAction"; }, 40000))
        << "a minion takes its turn; " << Describe();

    SetHpRatio(crab, 0.2);
    const auto chosen = Choices(2);
    EXPECT_EQ(std::ranges::count(chosen, Action::CALL_MINIONS), 0) << "all its minions stand";
    crab->Minions[0]->Kill();
    EXPECT_EQ(Choices(1), (std::vector{Action::CALL_MINIONS}));
    EXPECT_EQ(crab->CallMinionCount, 3);
    ASSERT_TRUE(Watch([] { return LiveMinions() == 2; }, 40000)) << Describe();
    EXPECT_EQ(crab->Minions[1], kept) << "a standing minion keeps its slot";
}

// Which state each hit leads it to: a stun in either sign sends it reeling, another blow only flinches it there.
TEST_F(HelmetCrab, HitsLeadToTheirReactions)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em046> crab = Boss();
    using REACTION = AttackParam::DAMAGE_REACTION;
    const auto react = [&](Em046State from, REACTION reaction, bool stun) {
        crab->SetIsInDown(false);
        crab->Shift(from);
        support::RunFrames(1);
        crab->DamageCtrl->DamageReaction = reaction;
        if (stun)
            crab->OnStun(1);
        else
            crab->toShrink = true;
        crab->SetDamageReaction();
        support::RunFrames(1);
        return crab->State();
    };
    struct Case
    {
        Em046State from;
        REACTION reaction;
        bool stun;
        Em046State to;
    };
    for (const Case& c : {Case{atk_rolling_sign_l, REACTION::STUN, true, dm_heavy},
                          Case{atk_rolling_sign_l, REACTION::SHRINK, false, dm_rolling_sign},
                          Case{atk_atomichead_sign_l, REACTION::STUN, true, dm_heavy},
                          Case{atk_atomichead_sign_l, REACTION::SHRINK, false, dm_atomichead_sign},
                          Case{fw, REACTION::SHRINK, false, dm_f}, Case{fw, REACTION::FREEZE, false, freeze}})
        EXPECT_EQ(react(c.from, c.reaction, c.stun), c.to) << static_cast<int>(c.from) << " " << static_cast<int>(c.to);
    EXPECT_FALSE(crab->toStun) << "the reaction spends the stun";
}

// The head strike's rate falls with distance between its two ranges; a dash to a point stops within half a unit.
TEST(HelmetCrabTuning, TheHeadStrikeWeakensWithDistance)
{
    Em046AdjustParam::AtomicHeadParam head{
        .MaxDamageRange = 2, .MaxDamageRate = 1.8f, .MinDamageRange = 6, .MinDamageRate = 0.6f};
    for (const auto& [distance, rate] : {std::pair{0.0f, 1.8f}, {2.0f, 1.8f}, {4.0f, 1.2f}, {6.0f, 0.6f}, {9.0f, 0.6f}})
        EXPECT_NEAR(head.GetDamageRate(distance), rate, 1e-5f) << distance;

    Em046AdjustParam::CallMinionParam call{.CallMinionsTable = {{4602, "em033_02", 3302}, {4602, "other", 1}}};
    ASSERT_TRUE(call.GetMinionsTableEntity(4602));
    EXPECT_EQ(call.GetMinionsTableEntity(4602)->MinionEnemyId, 3302);
    EXPECT_FALSE(call.GetMinionsTableEntity(4601));
}

TEST_F(HelmetCrab, ItsIntroductionSignsKnockDownAndDeathAreShown)
{
    ASSERT_TRUE(BeginIntroduction("em046_04"));
    support::RunFrames(40);
    Photo("helmet_crab_intro");
    ASSERT_TRUE(AwaitState(atk_rolling_sign_l, 40000)) << Describe();
    support::RunFrames(30);
    EXPECT_TRUE(Boss()->RollSignVfx) << "the arrow shows where it will roll";
    Photo("helmet_crab_roll_sign");
    ASSERT_TRUE(AwaitNamed("atk_rolling")) << Describe();
    support::RunFrames(20);
    Photo("helmet_crab_roll");
    ASSERT_TRUE(AwaitState(atk_flying_bodypress_t, 40000)) << Describe();
    support::RunFrames(30);
    Photo("helmet_crab_jump_press");

    const Ref<Em046> crab = Boss();
    ASSERT_TRUE(AwaitState(fw, 40000));
    ASSERT_TRUE(KnockOnItsHelmet()) << Describe();
    support::RunFrames(10);
    Photo("helmet_crab_knock_down");
    crab->DamageCtrl->SetHP(0);
    crab->IsDead = true;
    crab->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    crab->toShrink = true;
    crab->SetDamageReaction();
    ASSERT_TRUE(Watch([crab] { return crab->State() == dead || crab->State() == getup_to_die; }));
    support::RunFrames(70);
    Photo("helmet_crab_death");
}
// Knocked down on its helmet, the crab lies with its eyes shut for its turns there; its eyes stay on the tops of their
// stalks, under the helmet's brim where a player sees them, rather than sinking into its shell.
TEST_F(HelmetCrab, ItsEyesStayOnTheirStalksWhileItLiesKnockedDown)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    // Each eye's ball stands on the top of its stalk at this point of the head.
    const Vec3 ball{0.22f, 0.44f, 0.12f};
    for (const Vec2 eye : BothSides("Head", ball))
        EXPECT_GT(WhiteRound(eye), 0.3f) << "the crab's eye does not show at first";
    ASSERT_TRUE(KnockOnItsHelmet()) << Describe();
    support::RunFrames(20);
    Photo("helmet_crab_lying");
    for (const Vec2 eye : BothSides("Head", ball))
        EXPECT_GT(WhiteRound(eye), 0.3f) << "the lying crab's eye has sunk into its shell";
}
} // namespace helmet_crab_test
