/*
 * Loads a door flow from the packed test content and drives a state machine through it by hand.
 * Three listeners append what they hear to one log, so a test can compare the exact order of
 * enter, update and leave. The tests set parameters or request states, advance the machine with
 * Step, then check the log or the current state's name. Nothing moves between steps except an
 * immediate transition.
 */
#include "core/fsm/Fsm.h"
#include "core/fsm/FsmComponents.h"
#include "engine/assets/PackedContent.h"
#include "support/engine/EngineTest.h"

#include <gmock/gmock.h>

namespace fsm_test
{
using SorvaneLibrary::Fsm;
using testing::ElementsAre;

class DoorFlow : public testing::Test
{
protected:
    void SetUp() override
    {
        engine::MountPackedContent(engine::PackedContentFolder(), {.Tests = true});
        Door = support::Spawn<Fsm>();
        Door->Flow = engine::Assets::Load<SorvaneLibrary::FsmFlow>("tests/flows/door");
        Door->AddListenerOnEnterState(Door.Get(), Noting("enter "));
        Door->AddListenerOnUpdateState(Door.Get(), Noting("update "));
        Door->AddListenerOnLeaveState(Door.Get(), Noting("leave "));
    }

    std::function<void(Ref<Fsm>)> Noting(std::string what)
    {
        // The state's name is read when the event fires, so a leave entry still names the old
        // state and an enter entry the new one.
        return [this, what](Ref<Fsm> fsm) { Events.push_back(what + fsm->CurrentState().Name); };
    }

    std::string Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            support::RunFrames(1, 0.1f);
            // The frame only lets 0.1 of time pass; the machine's update is called here by hand,
            // once per step.
            Door->CallUpdate();
        }
        return Door->CurrentState().Name;
    }

    Ref<Fsm> Door;
    std::vector<std::string> Events;
};

TEST_F(DoorFlow, BranchesOnParametersThroughAGhostAndRaisesItsEventsInOrder)
{
    Door->SetParameter("IsPushed", true);
    EXPECT_EQ(Step(), "Shut");
    Door->SetParameter("Keys", 1);
    EXPECT_EQ(Step(), "Shut") << "the trigger lasts one step";
    Door->SetParameter("IsPushed", true);
    Step();
    // The first push was used up in the step before Keys was set, so it takes a second push to
    // open the door. Open then lasts three steps and gives way on the fourth.
    EXPECT_THAT(Events,
                ElementsAre("enter Shut", "update Shut", "update Shut", "update Shut", "leave Shut", "enter Open"));
    EXPECT_EQ(Step(3), "Open");
    EXPECT_EQ(Step(), "Shut");
}

TEST_F(DoorFlow, AnImmediateTransitionFiresInsideTheSetterOnceTheMachineHasStarted)
{
    Step();
    // No step follows this call, so the leave and enter entries can only come from within the
    // setter.
    Door->SetParameter("Keys", 3);
    EXPECT_THAT(Events, ElementsAre("enter Shut", "update Shut", "leave Shut", "enter Open"));

    // The running state works on its own copy of the component: writing 9 here must leave the
    // loaded flow's 0.5 alone, or every later user of the flow would see the change.
    Door->CurrentState().FindData<FsmComponentFaderIn>()->Time = 9;
    EXPECT_EQ(Door->Flow->States.at(2).Datas.at(0).As<FsmComponentFaderIn>()->Time, 0.5f);
}

TEST_F(DoorFlow, AnAnyTransitionToTheCurrentStateChangesNothing)
{
    Door->SetParameter("IsBroken", true);
    EXPECT_EQ(Step(), "Broken");
    Events.clear();
    Step();
    EXPECT_THAT(Events, ElementsAre("update Broken"));
}

TEST_F(DoorFlow, ARequestBeatsTransitionsAndLowerRequests)
{
    Door->SetParameter("IsBroken", true);
    EXPECT_FALSE(Door->ShiftState("Hinge"));
    EXPECT_TRUE(Door->ShiftState("Open", 1));
    EXPECT_FALSE(Door->ShiftState("Broken", 0));
    // An equal priority replaces the waiting request, while the 0 above loses to 1. The winner
    // also outranks the IsBroken transition and re-enters Shut although the machine is already
    // there.
    EXPECT_TRUE(Door->ShiftState("Shut", 1));
    Step();
    EXPECT_THAT(Events, ElementsAre("enter Shut", "update Shut", "leave Shut", "enter Shut"));
}

TEST_F(DoorFlow, AWrongNameOrTypeWarnsAndWritesNothing)
{
    const support::ExpectedLog missing("Fsm Parameter Hat not found. FsmFlow =door");
    const support::ExpectedLog mistyped("Fsm Parameter Keys is not a Bool parameter.  FsmFlow =door");
    EXPECT_EQ(Door->GetIntParameter("Hat"), 0);
    Door->SetParameter("Keys", true);
    EXPECT_EQ(Door->GetIntParameter("Keys"), 0);
}
} // namespace fsm_test
