#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/Sequences.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/render/Camera.h"
#include "support/BattleFixture.h"

namespace presentation_test
{
using support::RunFrames;
using Priority = CameraSequence::CAMERA_PRIORITY;

class PresentationTest : public support::BattleFixture
{
protected:
    static Ref<CameraCtrl> Camera() { return CameraCtrl::Instance(); }

    /// Requests a state, and answers the one that the camera is in a frame later.
    static std::string Request(const std::string& state, Priority priority = Priority::DEFAULT, float heldFrames = 0)
    {
        Camera()->SetCamera(New<CameraSequence>(CameraSequence{
                                .CameraFsmState = state, .Priority = priority, .PriorityFrame = heldFrames}),
                            Hero());
        RunFrames();
        return Camera()->Fsm->CurrentState().Name;
    }

    static bool IsOnScreen(Ref<UnitBase> unit)
    {
        const Vec3 point = Camera()->CameraComponent->WorldToViewportPoint(unit->GetNode()->Position());
        return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
    }
};

TEST_F(PresentationTest, TheCameraFollowsAFlickAndNeverShowsTheSceneryEdge)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {-5, 6}}}}}}));
    Photo("aiming");
    EXPECT_TRUE(IsOnScreen(Enemy())) << "a player must see what to aim at";

    Flick({1, 0.6f});
    for (int frame = 0; frame < 90; ++frame)
    {
        RunFrames();
        ASSERT_TRUE(IsOnScreen(Hero())) << "in frame " << frame;
        const Vec3 half = Vec3{Camera()->CameraComponent->Aspect(), 0, 1} * Camera()->CurrentScale;
        const Vec3 low = Camera()->CurrentPos - half;
        const Vec3 high = Camera()->CurrentPos + half;
        ASSERT_GE(std::min(low.x - Camera()->OuterBorderMin.x, low.z - Camera()->OuterBorderMin.z), -0.01f);
        ASSERT_LE(std::max(high.x - Camera()->OuterBorderMax.x, high.z - Camera()->OuterBorderMax.z), 0.01f);
    }
}

TEST_F(PresentationTest, EveryFramingCopesWithAQuietArena)
{
    // These belong to the stage's demos, which prepare them.
    const std::set<std::string> staged{"Init", "EvZoomTarget", "EmDieDemo", "PlDieDemo", "PlDieDemoAll", "QuestClear"};
    ASSERT_TRUE(Start());
    for (const auto& state : Camera()->Fsm->Flow->States)
    {
        if (staged.contains(state.Name))
            continue;
        SCOPED_TRACE(state.Name);
        Request(state.Name, Priority::MAX);
        RunFrames(20);
        EXPECT_LT(Camera()->CurrentPos.Length(), 30);
        EXPECT_GT(Camera()->CurrentScale, 1);
    }
}

TEST_F(PresentationTest, AHeldRequestRefusesWeakerOnesUntilItRunsOut)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Request("FocusStage", Priority::HIGH, 10), "FocusStage");
    EXPECT_EQ(Request("FocusUnit"), "FocusStage");
    RunFrames(10);
    EXPECT_EQ(Request("FocusUnit"), "FocusUnit");

    EXPECT_EQ(Request("FocusStage", Priority::HIGH, -1), "FocusStage");
    RunFrames(100);
    EXPECT_EQ(Request("FocusUnit", Priority::SMASH), "FocusStage");
    EXPECT_EQ(Request("FocusAll", Priority::HIGH), "FocusAll");
}

TEST_F(PresentationTest, ARequestForModelCentresCanBeUsedAgain)
{
    ASSERT_TRUE(Start());
    const auto row = New<CameraSequence>(CameraSequence{.CameraFsmState = "FocusUnit", .TargetJoint = "ModelCenter"});
    for (int use = 0; use < 2; ++use)
    {
        Camera()->SetCamera(row, Hero());
        RunFrames();
        EXPECT_TRUE(Camera()->TargetModelCenter);
    }
}

TEST_F(PresentationTest, AQuakeShakesDiesDownAndIsNotCutShortByAWeakerOne)
{
    ASSERT_TRUE(Start());
    Camera()->SetQuake(1, 1, 0.5f, 7);
    Camera()->SetQuake(0.01f, 0.01f, 0.05f, 7);
    RunFrames(10);
    float widest = 0;
    for (int frame = 0; frame < 10; ++frame, RunFrames())
        widest = std::max(widest, Camera()->QuakeDiff.Length());
    EXPECT_GT(widest, 0.1f);
    RunFrames(15);
    EXPECT_EQ(Camera()->QuakeDiff, Vec3::Zero);
}

TEST_F(PresentationTest, ATintWaitsForItsStartFrameAndEnds)
{
    ASSERT_TRUE(Start());
    const Ref<BgColorSequenceCtrl> tints = Hero()->BgColorSequenceCtrl;
    tints->SetBgColorSequence(New<BgColorSequence>(BgColorSequence{.StartFrame = 3, .Keep = 4}));

    std::string tinted;
    while (!tints->TintList.empty() && tinted.size() < 20)
    {
        Hero()->InstantBusy = true;
        StageCtrl::Instance()->BgColorList.clear();
        tints->Move();
        tinted += StageCtrl::Instance()->BgColorList.empty() ? '.' : '#';
    }
    EXPECT_TRUE(tinted.starts_with("...") && tinted.ends_with("###.")) << tinted;
}

TEST_F(PresentationTest, AStaleHandleCannotStopTheCopysNextPlaying)
{
    ASSERT_TRUE(Start());
    const Ref<VfxSystem> effects = VfxSystem::Instance();
    const std::string name = "efp_rush_dark";
    effects->LoadAndRegister(name);
    ASSERT_TRUE(Await([&] { return !effects->IsLoading(); }));

    const VfxHandle first = effects->Play(name);
    const VfxObject* copy = first.Get();
    RunFrames(3);
    first->StopForce();
    RunFrames(3);
    EXPECT_FALSE(first);

    const VfxHandle second = effects->Play(name);
    ASSERT_EQ(second.Get(), copy);
    RunFrames(3);
    first->StopForce();
    RunFrames(3);
    EXPECT_TRUE(second);
}
} // namespace presentation_test
