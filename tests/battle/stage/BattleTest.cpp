#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/character/motion/MotionList.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/acts/StageOverlays.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/Ui.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "support/BattleFixture.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/widgets/BattleHudCounters.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace battle_test
{
using support::BattlePlan;
using support::RunFrames;

class BattleTest : public support::BattleFixture
{
protected:
    static bool IsStageIn(const std::string& state) { return StageCtrl::Instance()->Fsm->CurrentState().Name == state; }
};

class JobTest : public BattleTest, public testing::WithParamInterface<int>
{
};

TEST_P(JobTest, ClearsAQuestUnattended)
{
    const engine::Log::Listener lateEffects([](engine::Log::Level, const std::string& text) {
        EXPECT_THAT(text, testing::Not(testing::HasSubstr("is not loaded")));
    });
    const BattlePlan::Stage stage{.Enemies = {{.At = {-2, 2}, .Hp = 600}, {.At = {3, 4}, .Hp = 600, .FirstWait = 2}}};
    ASSERT_TRUE(Start({.Party = {{.Model = engine::Format("pl{:04}", 2 * GetParam() - 1)}}, .Stages = {stage, stage}}));
    ASSERT_TRUE(Press("AutoBattle"));
    ASSERT_TRUE(Await([] { return IsStageIn("QuestClear"); }, 30000));
    ASSERT_TRUE(Await([] { return Hero()->Fsm->CurrentState().Name == "Win"; }));
    EXPECT_TRUE(AwaitLeaving());
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobTest, testing::Range(1, 9));

// The bosses are nearly beaten the first time their hit points together fall under three tenths, also while one lies
// knocked down; the notice comes once, and healing them and bringing them low again does not bring it back.
// A quest's curtain falls over the arena before anything of the battle shows. Under the cover that the way into the
// battle leaves up, nobody sees it fall, and it falls at once; on an open screen it slides over, as it always did.
class QuestCurtainTest : public BattleTest, public testing::WithParamInterface<bool>
{
};

TEST_P(QuestCurtainTest, FallsAtOnceUnderTheCoverAndSlidesOverAnOpenScreen)
{
    const bool isCovered = GetParam();
    Prepare({});
    if (isCovered)
    {
        StageOverlays::FadeOut();
        ASSERT_TRUE(support::RunUntil(StageOverlays::IsFadedOut));
    }
    LoadBattle();
    ASSERT_TRUE(support::RunUntil([] {
        const Ref<StageCtrl> stage = StageCtrl::Instance();
        return stage && stage->Fsm && stage->Fsm->IsReady() && IsStageIn("Curtain");
    }));
    int frames = 0;
    while (IsStageIn("Curtain") && frames < 120)
        RunFrames(1), ++frames;
    if (isCovered)
        EXPECT_LE(frames, 5) << "the curtain slid under the cover";
    else
        EXPECT_GE(frames, 20) << "the curtain dropped on an open screen";
    if (isCovered)
        StageOverlays::FadeIn(0);
    EXPECT_TRUE(AwaitPlayerTurn());
}

INSTANTIATE_TEST_SUITE_P(Covered, QuestCurtainTest, testing::Bool());

// The notice that a member never came, told while the way into the battle still covers the screen, waits under the
// cover and the quest's wipe: its time runs only once the arena shows.
TEST_F(BattleTest, AMissedMembersNoticeOutlastsTheCoverOverTheArena)
{
    constexpr const char* Missed = "2P はバトルに参加できませんでした";
    Prepare({});
    StageOverlays::FadeOut();
    ASSERT_TRUE(support::RunUntil(StageOverlays::IsFadedOut));
    LoadBattle();
    ASSERT_TRUE(support::RunUntil([] {
        const Ref<StageCtrl> stage = StageCtrl::Instance();
        return stage && stage->Fsm && stage->Fsm->IsReady();
    }));
    StageCtrl::Instance()->MissedMembers.Tell({2});
    ASSERT_TRUE(Await([] { return !StageOverlays::IsFadedOut() && !BattleHudManager::Instance()->IsWipeCovering(); }));
    RunFrames(110);
    EXPECT_TRUE(Sees(Missed)) << "gone before the arena had been in sight for its time";
    EXPECT_TRUE(Await([&] { return !Sees(Missed); }, 120)) << "still there well after its time in sight";
}

TEST_F(BattleTest, TheNearlyBeatenNoticeComesOnceWhenTheBossesFallUnderThreeTenths)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {4, 6}, .Hp = 1000, .IsBoss = true}}}}}));
    StageCtrl& stage = *StageCtrl::Instance();
    const Ref<EnemyBase> boss = Enemy();
    const auto isRaised = [&stage] { return stage.Fsm->GetBoolParameter("ToLittleInKnockDown"); };
    int notices = 0;
    bool wasShown = false;
    const auto watch = [&] {
        const bool isShown = BattleHudManager::Instance()->IsDemoLittleInKnockDownBusy();
        notices += isShown && !wasShown ? 1 : 0;
        wasShown = isShown;
        return !isShown && IsAwaitingFlick() && !GameMain::Instance()->IsGameBusy();
    };
    // The hero's turn passes without a flick, and the turn comes round to a hero again.
    const auto playQuietTurn = [&]() -> Outcome {
        if (Outcome ready = Await(watch); !ready || !PassHeroTurn())
            return testing::AssertionFailure() << "no hero awaits a flick; " << Describe();
        if (Outcome left = Await([&] { return !watch(); }); !left)
            return left;
        return Await(watch, 6000);
    };

    // A defence raid's boss is never said to be nearly beaten.
    BattleContext& context = *BattleContext::Instance();
    const QUEST_CATEGORY category = std::exchange(context.QuestCategory, QUEST_CATEGORY::DEFENCE_RAID_BOSS);
    boss->DamageCtrl->SetHP(100);
    RunFrames(5);
    EXPECT_EQ(stage.Rno, StageCtrl::RNO::MOVE) << "in a defence raid";
    context.QuestCategory = category;

    boss->DamageCtrl->SetHP(300);
    RunFrames(5);
    EXPECT_EQ(stage.Rno, StageCtrl::RNO::MOVE) << "three tenths are not under three tenths";
    EXPECT_FALSE(isRaised());

    boss->IsKnockDown = true;
    boss->DamageCtrl->SetHP(299);
    RunFrames(5);
    EXPECT_EQ(stage.Rno, StageCtrl::RNO::ALMOST_CLEAR);
    EXPECT_TRUE(isRaised()) << "a boss lying knocked down is nearly beaten too";
    boss->IsKnockDown = false;
    ASSERT_TRUE(playQuietTurn());
    EXPECT_EQ(notices, 1);

    boss->DamageCtrl->SetHP(1000);
    ASSERT_TRUE(playQuietTurn());
    boss->DamageCtrl->SetHP(100);
    ASSERT_TRUE(playQuietTurn());
    EXPECT_EQ(stage.Rno, StageCtrl::RNO::ALMOST_CLEAR);
    EXPECT_FALSE(isRaised());
    EXPECT_EQ(notices, 1) << "the notice came back";
}

TEST_F(BattleTest, TheSameSeedAndFlicksGiveTheSamePoses)
{
    const auto play = [this] {
        EXPECT_TRUE(Start({.Party = {{}, {.Model = "pl0005", .At = {1, 3}}},
                           .Stages = {{.Enemies = {{.FirstWait = 1}, {.At = {-3, 2}, .FirstWait = 2}}}}}));
        for (const Vec2 direction : {Vec2{0, 1}, Vec2{-1, -0.4f}, Vec2{0.5f, 1}})
            EXPECT_TRUE(PlayTurn(direction));
        std::vector<std::pair<Vec3, int64_t>> poses;
        for (const Ref<UnitBase>& unit : UnitList{Hero(0), Hero(1), Enemy(0), Enemy(1)})
            poses.emplace_back(unit->Position, unit->DamageCtrl->HP());
        return poses;
    };
    const auto first = play();
    EXPECT_EQ(play(), first);
}

TEST_F(BattleTest, AStageThatAnAilmentClearsNeedsNoFurtherFlick)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {5, 6}, .Hp = 4, .FirstWait = 1, .Wait = 1}}}}}));
    Enemy()->DamageCtrl->SetHP(1);
    Enemy()->OnDeadlyPoison();
    ASSERT_TRUE(PlayTurn({-1, 0}));
    EXPECT_TRUE(Await([] { return IsStageIn("QuestClear"); }));
}

TEST_F(BattleTest, TheWinLeavesNoIdleButtonsInTheCornersUnderTheResults)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {5, 6}, .Hp = 4, .FirstWait = 1, .Wait = 1}}}}}));
    for (const char* corner : {"Assist", "AutoBattle"})
        ASSERT_FALSE(engine::Ui::VisibleBoxes(corner).empty()) << corner;
    Enemy()->DamageCtrl->SetHP(1);
    Enemy()->OnDeadlyPoison();
    ASSERT_TRUE(PlayTurn({-1, 0}));
    ASSERT_TRUE(Await([] { return IsStageIn("QuestClear"); }));
    RunFrames(240);
    Photo("battle_won_cheer");
    for (const char* corner : {"Assist", "AutoBattle"})
        EXPECT_TRUE(engine::Ui::VisibleBoxes(corner).empty()) << corner;
}

// The golem's count of the turns before its final mode goes with the battle's other counts when the quest is won,
// rather than standing over the words of the win.
TEST_F(BattleTest, TheWinTakesTheGolemsCountAway)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {5, 6}, .Hp = 4, .FirstWait = 1, .Wait = 1}}}}}));
    BattleHudManager& hud = *BattleHudManager::Instance();
    hud.CallGolemFinalModeCount();
    hud.CallUpdateAllGolemFinalModeCount(3);
    ASSERT_TRUE(hud.GolemFinalModeCount->GetNode()->IsActiveSelf());
    Enemy()->DamageCtrl->SetHP(1);
    Enemy()->OnDeadlyPoison();
    ASSERT_TRUE(PlayTurn({-1, 0}));
    ASSERT_TRUE(Await([] { return IsStageIn("QuestClear"); }));
    RunFrames(60);
    EXPECT_FALSE(hud.GolemFinalModeCount->GetNode()->IsActiveSelf());
}

TEST_F(BattleTest, EveryWinPoseOfAPersonalityHasAHolderWhoStrikesItOrTheirJobs)
{
    StartSystems();
    const auto& cast = MasterDataSystem::Instance()->CharacterData().LDatas;
    const auto holderOf = [&cast](int pose) {
        return std::ranges::find_if(cast, [pose](const auto& row) { return row->battle_personality() == pose; });
    };
    for (const int pose : {1, 2, 3, 4})
        ASSERT_NE(holderOf(pose), cast.end()) << "nobody strikes win pose " << pose;
    // Starting the battle loads the tables again.
    const std::string model = (*holderOf(4))->model_id;

    ASSERT_TRUE(Start(
        {.Party = {{.Model = model}}, .Stages = {{.Enemies = {{.At = {5, 6}, .Hp = 4, .FirstWait = 1, .Wait = 1}}}}}));
    Enemy()->DamageCtrl->SetHP(1);
    Enemy()->OnDeadlyPoison();
    ASSERT_TRUE(PlayTurn({-1, 0}));
    const MotionCtrl& motion = *Hero()->MotionCtrl;
    ASSERT_TRUE(Await([&motion] { return motion.AnimatorStateName.starts_with("win_s_"); }));
    EXPECT_THAT(motion.AnimatorStateName,
                testing::AnyOf(testing::Eq("win_s_female2"), testing::StartsWith("win_s_job")));
    ASSERT_TRUE(motion.MotionListData);
    EXPECT_EQ(motion.MotionListData->Name, motion.AnimatorStateName);
}

/// Where the front of a clip's body points at a time: the hip's turn and the chest's on top of it.
Vec3 ClipFront(const engine::AnimationClip& clip, float time)
{
    const auto turnOf = [&clip, time](const std::string& joint) {
        const auto track = std::ranges::find_if(clip.Tracks, [&joint](const engine::AnimationTrack& candidate) {
            return candidate.Node.ends_with(joint) && candidate.Property == "Rotation";
        });
        if (track == clip.Tracks.end())
            return Quat::Identity;
        const engine::TrackValue angles = track->Sample(time);
        return Quat::Euler(angles[0], angles[1], angles[2]);
    };
    return turnOf("Hip") * turnOf("Chest") * Vec3::Forward;
}

TEST_F(BattleTest, NoWinnerShowsTheWinCameraItsBack)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {5, 6}, .Hp = 4, .FirstWait = 1, .Wait = 1}}}}}));
    const MotionCtrl& motion = *Hero()->MotionCtrl;
    const auto clipOf = [&motion](const std::string& name) -> Shared<engine::AnimationClip> {
        for (const Shared<MotionList>& list : motion.MotionBank)
            for (const Shared<MotionListData>& row : list->List)
                if (row->Name == name)
                    return row->AnimationClip;
        return nullptr;
    };
    // The four personalities' poses, the seven jobs' (the eighth job strikes the first's) and the collaboration's
    // three, both motions of each.
    for (const char* pose : {"male", "small", "female1", "female2", "job001", "job002", "job003", "job004", "job005",
                             "job006", "job007", "varkeld_001", "varkeld_002", "varkeld_003"})
    {
        for (const std::string& name : {engine::Format("win_s_{}", pose), engine::Format("win_fw_{}", pose)})
        {
            const Shared<engine::AnimationClip> clip = clipOf(name);
            ASSERT_TRUE(clip) << name;
            for (float time = 0; time <= clip->Length; time += 1.0f / 60)
            {
                const Vec3 front = ClipFront(*clip, time);
                ASSERT_GT(front.z, 0.0f) << name << " turns its back at " << time << " s";
            }
        }
    }

    // The act turns each winner's front, clip and all, towards the win camera.
    Enemy()->DamageCtrl->SetHP(1);
    Enemy()->OnDeadlyPoison();
    ASSERT_TRUE(PlayTurn({-1, 0}));
    ASSERT_TRUE(Await([&motion] { return motion.AnimatorStateName.starts_with("win_s_"); }));
    const Ref<engine::Node> camera = CameraCtrl::Instance()->WinCameraObject;
    const Ref<engine::Node> hip = Hero()->GetNode()->FindDescendant("Hip");
    ASSERT_TRUE(camera && hip);
    for (int frame = 0; frame < 90; ++frame)
    {
        RunFrames(1);
        const Vec3 toCamera = camera->Position() - hip->Position();
        const Vec3 front = hip->Forward();
        ASSERT_GT(front.x * toCamera.x + front.z * toCamera.z, 0.0f)
            << motion.AnimatorStateName << " turns its back at frame " << frame;
    }
}

TEST_F(BattleTest, RetiringEndsTheBattle)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Press("MenuButton"));
    ASSERT_TRUE(Press("リタイア"));
    ASSERT_TRUE(Press("はい"));
    EXPECT_TRUE(AwaitLeaving());
}

// The pause button and the automatic button do nothing until the stage's opening is over: until then they are greyed
// and out of reach, so that neither stands lit while a tap on it would be lost; nor does the automatic button while
// the computer plays.
TEST_F(BattleTest, TheMenuButtonsAreOutOfReachUntilTheyAnswer)
{
    constexpr const char* MenuButtons[] = {"MenuButton", "Assist"};
    Prepare({});
    LoadBattle();
    const auto reachable = [](const std::vector<engine::Ui::ReachableButton>& buttons, std::string_view name) {
        return std::ranges::any_of(buttons, [name](const auto& button) { return button.Name == name; });
    };
    std::set<std::string_view> shownOff;
    ASSERT_TRUE(Await([&] {
        const std::vector<engine::Ui::ReachableButton> buttons = engine::Ui::ReachableButtons();
        for (const char* name : MenuButtons)
        {
            const bool isReachable = reachable(buttons, name);
            EXPECT_TRUE(!isReachable || BattleHudManager::Instance()->MenuActive) << name << ' ' << Describe();
            if (!isReachable && reachable(buttons, "AutoBattle"))
                shownOff.insert(name);
        }
        return IsAwaitingFlick();
    }));
    const std::vector<engine::Ui::ReachableButton> buttons = engine::Ui::ReachableButtons();
    for (const char* name : MenuButtons)
    {
        EXPECT_TRUE(shownOff.contains(name)) << "the opening never showed " << name << " greyed among the buttons";
        EXPECT_TRUE(reachable(buttons, name)) << name << " is still out of reach at the first turn";
    }
    ASSERT_TRUE(Press("MenuButton"));
    EXPECT_TRUE(Await([] { return BattleHudManager::Instance()->IsPauseMenuBusy(); }));
    ASSERT_TRUE(Press("バトルに戻る"));

    // The automatic button does nothing while the computer plays the turns either.
    ASSERT_TRUE(Press("AutoBattle"));
    ASSERT_TRUE(GameMain::Instance()->AutoPlay);
    EXPECT_FALSE(reachable(engine::Ui::ReachableButtons(), "Assist")) << "lit while the computer plays";
    ASSERT_TRUE(Press("AutoBattle"));
    ASSERT_FALSE(GameMain::Instance()->AutoPlay);
    EXPECT_EQ(reachable(engine::Ui::ReachableButtons(), "Assist"), BattleHudManager::Instance()->MenuActive);
}

TEST_F(BattleTest, TheMenusMusicGivesWayToTheBattlesAfterTheQuestTitle)
{
    StartSystems();
    AudioSystem::Instance()->Play("bgm_home");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(AudioSystem::Instance()->IsPlaying("bgm_home"));
    EXPECT_TRUE(AudioSystem::Instance()->IsPlaying("bgm_battle"));
}

TEST_F(BattleTest, ALessonHoldsTheStageIdleUntilItLetsGo)
{
    ASSERT_TRUE(Start());
    StageCtrl& stage = *StageCtrl::Instance();
    int cues = 0;
    stage.OnTutorialBattle.Add(&stage, [&] { ++cues; });
    stage.IsTutorialEnd = true;
    stage.Fsm->SetParameter("ToTutorialBattle", true);
    ASSERT_TRUE(Await([] { return IsStageIn("TutorialBattle"); }));
    RunFrames(120);
    EXPECT_TRUE(IsStageIn("TutorialBattle"));
    EXPECT_EQ(cues, 1);

    stage.Fsm->SetParameter("ToTutorialBattle", false);
    stage.IsTutorialEnd = true;
    ASSERT_TRUE(Await([] { return IsStageIn("Battle"); }));
    EXPECT_TRUE(PlayTurn());
}

// A lesson holds the stage while the player flicks; once it lets go the turn goes on where it was, not back to the
// stand-by it started from.
TEST_F(BattleTest, AFlickMadeDuringALessonStaysAFlickWhenTheStageTakesTheTurnBack)
{
    ASSERT_TRUE(Start());
    StageCtrl& stage = *StageCtrl::Instance();
    const GameMain& game = *GameMain::Instance();
    stage.Fsm->SetParameter("ToTutorialBattle", true);
    ASSERT_TRUE(Await([] { return IsStageIn("TutorialBattle"); }));
    Flick();
    ASSERT_TRUE(Await([&] { return !game.HasFlag(GameMain::PLAYER_STANDBY); }));

    stage.Fsm->SetParameter("ToTutorialBattle", false);
    stage.IsTutorialEnd = true;
    ASSERT_TRUE(Await([] { return IsStageIn("Battle"); }));
    RunFrames(2);
    EXPECT_FALSE(game.HasFlag(GameMain::PLAYER_STANDBY));
    EXPECT_FALSE(IsAwaitingFlick());
    EXPECT_TRUE(AwaitTurnChange());
}

TEST_F(BattleTest, AnArenaBattleIsJudgedAfterItsTurns)
{
    PrepareArena({{.At = {-2, -4}, .Hp = 90000, .Attack = 3000}, {.At = {2, -4}, .Hp = 90000, .Attack = 3000}});
    ASSERT_TRUE(Enter());
    const GameMain& game = *GameMain::Instance();
    ASSERT_EQ(game.Npcs.size(), 2);

    int turns = 0;
    const auto isJudged = [&] { return game.pvpJudgeResult != GameMain::PVP_JUDGE_RESULT::NONE; };
    while (Await([&] { return isJudged() || IsAwaitingFlick(); }) && !isJudged())
    {
        ++turns;
        ASSERT_TRUE(PlayTurn());
    }
    EXPECT_TRUE(isJudged()) << Describe();
    EXPECT_EQ(turns, 2 * game.PvPEndTurn);
    EXPECT_TRUE(AwaitLeaving());
}

// In the arena the automatic button would play both parties, so it refuses every click there: it stays greyed at the
// player's turn, while the pause button beside it answers.
TEST_F(BattleTest, TheAutomaticButtonIsOutOfReachInTheArena)
{
    PrepareArena({{.At = {-2, -4}, .Hp = 90000}, {.At = {2, -4}, .Hp = 90000}});
    LoadBattle();
    ASSERT_TRUE(Await([] { return IsAwaitingFlick(); }));
    std::set<std::string> reachable;
    for (const engine::Ui::ReachableButton& button : engine::Ui::ReachableButtons())
        reachable.insert(button.Name);
    EXPECT_TRUE(reachable.contains("MenuButton")) << Describe();
    EXPECT_FALSE(reachable.contains("Assist")) << Describe();
}
} // namespace battle_test
