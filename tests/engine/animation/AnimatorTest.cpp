/*
 * Drives an Animator by hand through a small controller written as JSON and checks poses, state
 * changes, events and parameters. Most tests call Advance with chosen times, so results can be
 * worked out exactly; those on speed zero and deactivation let engine frames do it. Events and
 * state callbacks write to one shared list, which shows their order relative to each other. The
 * last test samples a track without an Animator.
 */
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "support/engine/EngineTest.h"

#include <gmock/gmock.h>

namespace animator_test
{
using namespace engine;
using testing::ElementsAre;

// Shared by both listeners, since the state listener is created from its class name in the JSON
// and no test holds it. SetUp empties it, or lines would carry over from the test before.
std::vector<std::string> heard;

class EventListener : public Component
{
public:
    void OnStep(int number) { heard.push_back("step " + std::to_string(number)); }
};

// Only Jump lists this behaviour, so entering or leaving other states adds nothing to the list.
class StateListener : public StateBehaviour
{
    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override { heard.push_back("enter " + state.Name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& state) override { heard.push_back("exit " + state.Name); }
};

// Keys are pairs of time and value: Jump's 0, 0, 2, 4 raises the joint from 0 to 4 over two
// seconds, and Walk's single key holds 10 throughout.
constexpr const char* Controller = R"({"$class": "AnimatorController", "WriteDefaults": true,
  "Parameters": [{"Name": "Go", "Type": "Trigger"}, {"Name": "Mode", "Type": "Int"}],
  "AnyStateTransitions": [{"To": "Fade", "ToSelf": false, "Conditions": [{"Parameter": "Mode", "Mode": "Equals", "Value": 2}]}],
  "States": [
    {"Name": "Idle", "Transitions": [{"To": "Jump", "Conditions": [{"Parameter": "Go"}]}]},
    {"Name": "Jump", "Transitions": [{"To": "Idle", "ExitTime": 1}], "Behaviours": [{"$class": "animator_test.StateListener"}],
     "Clip": {"Length": 2, "Tracks": [{"Node": "Joint", "Property": "Offset.y", "Ease": "Linear", "Keys": [0, 0, 2, 4]}],
              "Events": [{"Time": 2, "Method": "OnStep", "Argument": 9}]}},
    {"Name": "Walk", "Clip": {"Length": 1, "Loop": true, "Tracks": [{"Node": "Joint", "Property": "Offset.y", "Keys": [0, 10]}],
              "Events": [{"Time": 0, "Method": "OnStep", "Argument": 1}, {"Time": 0.5, "Method": "OnStep", "Argument": 2}]}},
    {"Name": "Fade", "Clip": {"Length": 1, "Tracks": [
        {"Component": "SpriteRenderer", "Property": "Color.a", "Ease": "Linear", "Keys": [0, 1, 1, 0]},
        {"Node": "Joint", "Property": "Active", "Ease": "Step", "Keys": [0, 1, 0.5, 0]}]}}]})";

class AnimatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        heard.clear();
        support::MountAssets({{"controller", Controller}});
        animator = support::Spawn<Animator>();
        animator->Controller = Assets::Load<AnimatorController>("controller");
        animator->GetNode()->AddComponent<EventListener>();
        sprite = animator->GetNode()->AddComponent<SpriteRenderer>();
        // The joint lies two levels down, so a track that names only "Joint" must find it below
        // Hip.
        joint = Node::Create("Joint", Node::Create("Hip", animator->GetNode()));
        joint->SetLocalPosition({0, RestHeight, 0});
    }

    // Offset tracks add to the rest position, so the rest height is taken off to leave the track's
    // own value.
    float Lift() const { return joint->LocalPosition().y - RestHeight; }

    static constexpr float RestHeight = 1;
    Ref<Animator> animator;
    Ref<SpriteRenderer> sprite;
    Ref<Node> joint;
};

TEST_F(AnimatorTest, ATriggerStartsAStateThatPlaysOnceAndReturnsToRest)
{
    animator->SetTrigger("Go");
    // Advancing by zero still takes the transition and uses up the trigger, while Jump's clock
    // stays at 0.
    animator->Advance(0);
    EXPECT_FALSE(animator->GetBool("Go"));
    animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(Lift(), 1);
    EXPECT_FLOAT_EQ(animator->CurrentState().NormalizedTime, 0.25f);

    // This lands exactly on the clip's end at 2 seconds. The exit and the event at the last key
    // both happen within this one call, with the event sent after the exit.
    animator->Advance(1.5f);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
    EXPECT_FLOAT_EQ(Lift(), 0);
    EXPECT_THAT(heard, ElementsAre("enter Jump", "exit Jump", "step 9"));
}

TEST_F(AnimatorTest, ALoopSendsEachEventOnceARoundAndItsTimePassesOne)
{
    animator->Play("Walk");
    for (int i = 0; i < 7; ++i)
        animator->Advance(0.25f);
    // Seven quarter steps reach 1.75 seconds, passing the events at 0, 0.5, 1 and 1.5.
    EXPECT_THAT(heard, ElementsAre("step 1", "step 2", "step 1", "step 2"));
    EXPECT_FLOAT_EQ(animator->CurrentState().NormalizedTime, 1.75f);
}

TEST_F(AnimatorTest, AnInterruptedCrossFadeGoesOnFromThePoseThatShows)
{
    animator->CrossFadeInFixedTime("Walk", 1);
    animator->Advance(0.5f);
    // Halfway between rest at 0 and Walk's 10. Idle stays the current state until the fade is
    // over.
    EXPECT_FLOAT_EQ(Lift(), 5);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));

    animator->CrossFadeInFixedTime("Idle", 1);
    animator->Advance(0.5f);
    // The new fade starts from the 5 that shows, so half of it leaves 2.5; starting from Walk's
    // full 10 would give 5.
    EXPECT_FLOAT_EQ(Lift(), 2.5f);
    animator->Advance(0.5f);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, AtSpeedZeroPlayScrubsAndThePoseReplacesWhatCodeWrote)
{
    animator->Speed = 0;
    animator->Play("Jump", 0.75f);
    // Written after Play, yet the next frames put the pose back: 0.75 of two seconds is 1.5
    // seconds, a lift of 3.
    joint->SetLocalPosition({0, RestHeight, 0});
    support::RunFrames(3);
    EXPECT_FLOAT_EQ(Lift(), 3);

    joint->SetLocalPosition({});
    animator->Play("Jump", 0.25f);
    support::RunFrames();
    EXPECT_FLOAT_EQ(Lift(), 1);
    // Playing Jump again while in it moves its time without a second enter.
    EXPECT_THAT(heard, ElementsAre("enter Jump"));
}

TEST_F(AnimatorTest, AnimatesFieldsAndFlagsAndStartsOverAfterDeactivation)
{
    animator->SetInteger("Mode", 2);
    // Mode stays 2 throughout, so without ToSelf being false the any-state transition could
    // restart Fade. At 0.75 seconds alpha has fallen to 0.25, and the Active key at 0.5 has
    // switched the joint off.
    for (float step : {0.0f, 0.25f, 0.5f})
        animator->Advance(step);
    EXPECT_EQ(sprite->Color, Color(1, 1, 1, 0.25f));
    EXPECT_FALSE(joint->IsActiveSelf());

    animator->GetNode()->SetActive(false);
    animator->GetNode()->SetActive(true);
    // Deactivation resets the parameters too; a Mode still at 2 would lead straight back into
    // Fade.
    EXPECT_EQ(animator->GetInteger("Mode"), 0);
    support::RunFrames();
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
    EXPECT_TRUE(joint->IsActiveSelf());
}

TEST_F(AnimatorTest, WarnsOnceOfAnUnknownNameAndCarriesOn)
{
    const support::ExpectedLog warning("has no state \"Fly\"");
    animator->Play("Fly");
    animator->CrossFade("Fly", 0.1f);
    EXPECT_EQ(warning.Count(), 1);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
}

TEST(AnimationTrackTest, ASmoothTrackNeverOvershootsItsKeys)
{
    // Steep segments beside a nearly flat one are where a smooth curve would swing past 10 or
    // below 0. Sampling also runs a little beyond both ends.
    const AnimationTrack track{.Keys = {0, 0, 0.1f, 9, 1, 10, 1.1f, 0}};
    for (float time = -0.1f; time < 1.2f; time += 0.01f)
        EXPECT_THAT(track.Sample(time)[0], testing::AllOf(testing::Ge(-1e-4f), testing::Le(10.0001f))) << time;
    EXPECT_FLOAT_EQ(track.Sample(0.1f)[0], 9);
}
} // namespace animator_test

REFLECT(animator_test::EventListener, engine::Component, METHODS(OnStep));
REFLECT(animator_test::StateListener, engine::StateBehaviour);
