/*
 * Drives nodes and components through frames and checks hook order, lookups, handles, tasks,
 * events, templates and scene loads. A probe component and a few small coroutines write words into
 * one shared trace, which a test takes and compares with the exact list it expects. Work such as
 * Destroy or Scenes::Load takes effect while frames run, so RunFrames stands between the act and
 * its check. Templates come from JSON mounted under asset paths, and the field and method names in
 * it must match those that the probe's REFLECT entry lists.
 */
#include "support/engine/EngineTest.h"

#include "engine/scene/World.h"

#include <gmock/gmock.h>

#include <thread>

namespace scene_test
{
using namespace engine;
using namespace support;
using testing::ElementsAre;

// Shared by the probes' hooks, the tasks and the tests. It has no lock, so a test that uses a
// second thread must join it before reading.
std::vector<std::string> trace;

std::vector<std::string> TakeTrace()
{
    // Hands over the words and leaves the trace empty, so each check sees just what was recorded
    // since the last take.
    return std::exchange(trace, {});
}

// Records its hooks in the order in which the engine calls them. "created" also carries Value,
// which shows whether a template's fields were filled in before OnCreated ran.
class Probe : public Component
{
public:
    Ref<Node> Target;
    Ref<Probe> Partner;
    Event<int> OnPoke;
    int Value = 0;

    // The node's name tells which of several probes was called, as in "listener 4".
    void Note(int value) { trace.push_back(Format("{} {}", GetNode()->Name, value)); }
    // DestroyNow takes the node away in the middle of the call instead of at the end of the frame.
    // The unused int is there to fit the signature of an Event<int> listener.
    void Vanish(int) { World::Get().DestroyNow(*GetNode()); }

protected:
    void OnCreated() override { trace.push_back(Format("created {}", Value)); }
    void OnEnabled() override { trace.push_back("enabled"); }
    void OnFirstFrame() override { trace.push_back("first"); }
    void OnFrame() override { trace.push_back("frame"); }
    void OnLateFrame() override { trace.push_back("late"); }
    void OnDisabled() override { trace.push_back("disabled"); }
    void OnDestroyed() override { trace.push_back("destroyed"); }
};

// Both parameters are taken by value because a coroutine outlives the call that made it; a
// reference to the caller's temporary string would dangle by the time the wait ends.
Task NoteAfter(Wait wait, std::string note)
{
    co_await std::move(wait);
    trace.push_back(note);
}

// The second task is awaited only once the first has finished, so a first task that is stopped or
// fails keeps the second from being reached.
Task InTurn(Task first, Task second)
{
    co_await std::move(first);
    co_await std::move(second);
}

// Stopping a task from inside does not cut it off at once: it runs on to its next wait and is not
// resumed from there. So "ran on" is recorded and "too far" is not.
Task StopItself(Ref<Component> owner)
{
    co_await NextFrame();
    // Must be the same name that the test passes to StartTask.
    owner->StopTask("self");
    trace.push_back("ran on");
    co_await NextFrame();
    trace.push_back("too far");
}

// Follows an empty handle after a wait, so the fault arises in a task that a frame has resumed.
Task FollowNothing()
{
    co_await NextFrame();
    Ref<Node>()->SetActive(true);
}
/// A probe of a narrower class, for lookups by the base.
class Echo : public Probe
{
};
} // namespace scene_test

// Templates can set the fields and bind the methods named here. Partner is optional, so leaving it
// out is not reported as Target would be; Vanish is not listed and can be bound from code alone.
REFLECT(scene_test::Probe, engine::Component, FIELDS(Value, OnPoke, Target), OPTIONAL_FIELDS(Partner), METHODS(Note));

namespace scene_test
{
class Scene : public testing::Test
{
    // The trace is a global that outlives each test, so words left by the previous one must go
    // first.
    void SetUp() override { trace.clear(); }
};

TEST_F(Scene, AFrameRunsItsStepsInOrder)
{
    const Ref<Probe> probe = Spawn<Probe>();
    // Started before the "task" one yet recorded after "late": the kind of wait decides the place
    // in the frame, not the order of starting.
    probe->StartTask(NoteAfter(EndOfFrame(), "end"));
    probe->StartTask(NoteAfter(NextFrame(), "task"));
    // Asked for before the frame begins, but the node still lives through all of it; "disabled"
    // and "destroyed" come last.
    probe->GetNode()->Destroy();
    RunFrames();

    EXPECT_THAT(TakeTrace(),
                ElementsAre("created 0", "enabled", "first", "frame", "task", "late", "end", "disabled", "destroyed"));
}

TEST_F(Scene, AComponentWakesWithItsAncestorsAndLosesItsTasksWithThem)
{
    const Ref<Node> parent = Node::Create("Parent");
    parent->SetActive(false);
    const Ref<Probe> probe = Spawn<Probe>(parent);
    RunFrames();
    // Under an inactive parent even OnCreated is held back, so the trace is empty although a frame
    // has run.
    EXPECT_THAT(TakeTrace(), ElementsAre());

    parent->SetActive(true);
    const TaskHandle task = probe->StartTask(NoteAfter(Seconds(9), "never"));
    // Disabling the component alone leaves its task running; it is the inactive ancestor below
    // that ends it.
    probe->SetEnabled(false);
    EXPECT_TRUE(task.IsRunning());
    parent->SetActive(false);
    EXPECT_FALSE(task.IsRunning());
    // One "disabled", not two: the component was already off when its parent went inactive. No
    // frame ran after it woke, so "first" and "frame" are absent.
    EXPECT_THAT(TakeTrace(), ElementsAre("created 0", "enabled", "disabled"));
}

TEST_F(Scene, ALookupFollowsComponentsAsTheyComeAndGo)
{
    const Ref<Node> holder = Node::Create("Holder");
    const Ref<Node> child = Node::Create("Child", holder);
    EXPECT_FALSE(holder->GetComponent<Probe>());
    EXPECT_FALSE(child->GetComponentInParent<Probe>());

    const Ref<Probe> first = holder->AddComponent<Probe>();
    const Ref<Probe> second = holder->AddComponent<Probe>();
    EXPECT_EQ(holder->GetComponent<Probe>(), first);
    // A lookup by a base class finds derived components too, and the one added first wins.
    EXPECT_EQ(holder->GetComponent<Component>(), first);
    EXPECT_EQ(child->GetComponentInParent<Probe>(), first);
    first->SetEnabled(false);
    // A disabled component is still found; being switched off does not hide it from lookups.
    EXPECT_EQ(holder->GetComponentInChildren<Probe>(), first);

    first->Destroy();
    EXPECT_EQ(holder->GetComponent<Probe>(), first) << "it goes at the end of the frame";
    RunFrames();
    EXPECT_EQ(holder->GetComponent<Probe>(), second);
    EXPECT_EQ(child->GetComponentInParent<Probe>(), second);
    second->Destroy();
    RunFrames();
    EXPECT_FALSE(holder->GetComponent<Probe>());
    EXPECT_FALSE(child->GetComponentInParent<Component>());
    EXPECT_EQ(child->AddComponent<Probe>(), child->GetComponentInParent<Probe>());
}

// Every way in which a node gains, loses or changes the components that a lookup sees, after that lookup was made.
TEST_F(Scene, ALookupMadeEarlierNeverAnswersForComponentsThatHaveChanged)
{
    struct Answer
    {
        // Held as a handle, since the lookup may find nothing; a null Wanted means that nothing
        // should be found.
        Ref<Component> Got;
        Component* Wanted;
        /// What an outdated memory would give instead, when that differs from the answer wanted.
        Component* Outdated = nullptr;
    };
    using Case = std::function<Answer()>;
    // Scenes::Load("toys") reads the asset "scenes/toys". The probe's Target points at its own
    // node because a required reference left out would be reported as not bound.
    MountAssets({{"scenes/toys", R"({"$class":"Template","Root":{"Children":[
        {"Name":"Toy","Id":"toy","Components":[{"$class":"scene_test.Probe","Target":{"$node":"toy"}}]}]}})"}});
    const std::vector<std::pair<std::string, Case>> cases = {
        {"a derived class joins after the base found none",
         [] {
             const Ref<Node> node = Node::Create("Node");
             // This empty lookup comes first on purpose: it gives the node a "none" to remember,
             // which the derived component must then overturn.
             EXPECT_FALSE(node->GetComponent<Probe>());
             const Ref<Echo> echo = node->AddComponent<Echo>();
             return Answer{node->GetComponent<Probe>(), echo.Get()};
         }},
        {"a later derived component leaves the first one the answer for its base",
         [] {
             const Ref<Node> node = Node::Create("Node");
             const Ref<Probe> probe = node->AddComponent<Probe>();
             EXPECT_EQ(node->GetComponent<Component>(), probe);
             EXPECT_FALSE(node->GetComponent<Echo>());
             const Ref<Echo> echo = node->AddComponent<Echo>();
             EXPECT_EQ(node->GetComponent<Component>(), probe);
             return Answer{node->GetComponent<Echo>(), echo.Get()};
         }},
        {"one destroyed and another added in the same frame",
         [] {
             const Ref<Node> node = Node::Create("Node");
             const Ref<Probe> old = node->AddComponent<Probe>();
             old->Destroy();
             const Ref<Probe> fresh = node->AddComponent<Probe>();
             EXPECT_EQ(node->GetComponent<Probe>(), old);
             // Taken before the frame runs, because afterwards the handle to the destroyed probe
             // compares equal to null.
             Component* const outdated = old.Get();
             RunFrames();
             return Answer{node->GetComponent<Probe>(), fresh.Get(), outdated};
         }},
        {"a child moved to another parent",
         [] {
             const Ref<Node> first = Node::Create("First");
             const Ref<Node> second = Node::Create("Second");
             const Ref<Node> child = Node::Create("Child", first);
             const Ref<Probe> old = first->AddComponent<Probe>();
             const Ref<Probe> fresh = second->AddComponent<Probe>();
             // Makes the child look up through its first parent, so that the move has an earlier
             // answer to outdate.
             EXPECT_EQ(child->GetComponentInParent<Probe>(), old);
             child->SetParent(second);
             return Answer{child->GetComponentInParent<Probe>(), fresh.Get(), old.Get()};
         }},
        {"a node that is deactivated and woken again, as a pool does",
         [] {
             const Ref<Node> holder = Node::Create("Holder");
             const Ref<Node> pooled = Node::Create("Pooled", holder);
             const Ref<Probe> probe = pooled->AddComponent<Probe>();
             pooled->SetActive(false);
             // The search through children passes over inactive nodes, so the answer changes
             // although no component was added or removed.
             EXPECT_FALSE(holder->GetComponentInChildren<Probe>());
             pooled->SetActive(true);
             return Answer{holder->GetComponentInChildren<Probe>(), probe.Get()};
         }},
        {"a child whose tree was buried while it remembered a lookup",
         [] {
             const Ref<Node> parent = Node::Create("Parent");
             const Ref<Node> child = Node::Create("Child", parent);
             const Ref<Probe> probe = child->AddComponent<Probe>();
             EXPECT_EQ(child->GetComponent<Probe>(), probe);
             Component* const outdated = probe.Get();
             parent->Destroy();
             RunFrames();
             // The child's own handle is stale by now but can still be followed, as no new scene
             // has replaced this one; the lookup must come back empty.
             return Answer{child->GetComponent<Probe>(), nullptr, outdated};
         }},
        {"a copy of a node that remembered a lookup",
         [] {
             const Ref<Node> original = Node::Create("Original");
             const Ref<Probe> probe = original->AddComponent<Probe>();
             EXPECT_EQ(original->GetComponent<Probe>(), probe);
             const Ref<Node> copy = Instantiate(original);
             // The wanted component is read straight from the copy's list, so the check does not
             // lean on the lookup that it tests.
             return Answer{copy->GetComponent<Probe>(), copy->Components().front(), probe.Get()};
         }},
        {"a scene loaded again, its components made by name",
         [] {
             Scenes::Load("toys");
             RunFrames();
             const Ref<Probe> old = Scenes::FindNode("Toy")->GetComponent<Probe>();
             EXPECT_TRUE(old);
             Scenes::Load("toys");
             RunFrames();
             const Ref<Node> toy = Scenes::FindNode("Toy");
             return Answer{toy->GetComponent<Probe>(), toy->Components().front()};
         }},
    };
    for (const auto& [name, run] : cases)
    {
        const Answer answer = run();
        EXPECT_TRUE(answer.Got == answer.Wanted) << name;
        // Null here means that there is no outdated answer to compare with, not that an empty
        // result would be wrong.
        if (answer.Outdated)
            EXPECT_FALSE(answer.Got == answer.Outdated) << name;
        // Lets whatever the case left pending finish before the next case begins.
        RunFrames();
    }
}

TEST_F(Scene, AStaleHandleTestsFalseAndStaysReadableUntilTheSceneIsReplaced)
{
    MountAssets({{"scenes/empty", R"({"$class":"Template","Root":{}})"}});
    const Ref<Probe> probe = Spawn<Probe>();
    const Ref<Node> kept = Node::Create("Kept");
    // Without this the node would go with the old scene, and the check on it after the load would
    // fail.
    kept->KeepAcrossScenes();
    probe->Value = 7;
    probe->GetNode()->Destroy();
    EXPECT_TRUE(probe);
    RunFrames();
    EXPECT_EQ(probe, nullptr);
    // The handle already equals null, yet the buried component can still be read and holds its
    // last value.
    EXPECT_EQ(probe->Value, 7);

    Scenes::Load("empty");
    RunFrames();
    // Once another scene has taken over, following the same handle throws instead.
    EXPECT_THROW(probe->Value = 0, std::logic_error);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Scenes::CurrentName(), "empty");
}

TEST_F(Scene, WhatNoHandleReachesIsFreed)
{
    // No handle is kept in a variable, so nothing refers to the pair after this statement.
    // Destroying the parent takes the probe's node with it.
    Spawn<Probe>(Node::Create("Parent"))->GetNode()->Parent()->Destroy();
    RunFrames();
    EXPECT_EQ(Graveyard::Size(), 0u);
}

TEST_F(Scene, TasksWaitNestAndStopThemselves)
{
    const Ref<Component> owner = Spawn<Component>();
    bool isOpen = false;
    // After two frames of 0.1 s only 0.2 s have passed, short of 0.25 s, so "time" must wait for
    // the next batch. "open" then waits for the flag, which the lambda reads by reference.
    owner->StartTask(InTurn(NoteAfter(Seconds(0.25f), "time"), NoteAfter(Until([&] { return isOpen; }), "open")));
    // Stopping "self" must end the whole chain: neither the inner task's last note nor the second
    // task's may appear.
    owner->StartTask(InTurn(StopItself(owner), NoteAfter(NextFrame(), "too far")), "self");

    RunFrames(2, 0.1f);
    EXPECT_THAT(TakeTrace(), ElementsAre("ran on"));
    RunFrames(5, 0.1f);
    EXPECT_THAT(TakeTrace(), ElementsAre("time"));
    isOpen = true;
    RunFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("open"));
}

TEST_F(Scene, AFaultEndsOnlyItsOwnTask)
{
    // Set up before the frames that raise the fault, so that its message is expected when it is
    // logged.
    const ExpectedLog fault("followed an empty handle to engine::Node");
    const Ref<Component> owner = Spawn<Component>();
    // The fault ends the outer task along with the inner one, so "too far" is never reached, while
    // the other task of the same owner carries on.
    owner->StartTask(InTurn(FollowNothing(), NoteAfter(NextFrame(), "too far")));
    owner->StartTask(NoteAfter(NextFrame(), "other"));
    RunFrames(3);
    EXPECT_THAT(TakeTrace(), ElementsAre("other"));
}

TEST_F(Scene, AnEventSkipsRemovedAndDestroyedListenersEvenWhenItsOwnerGoesMeanwhile)
{
    const Ref<Probe> source = Node::Create("source")->AddComponent<Probe>();
    const Ref<Probe> listener = Node::Create("listener")->AddComponent<Probe>();
    source->OnPoke.Add(listener.Get(), &Probe::Note);
    source->OnPoke.Add(source.Get(), &Probe::Vanish);
    source->OnPoke.Add(source.Get(), &Probe::Note);
    source->OnPoke.Add(listener.Get(), &Probe::Note);
    source->OnPoke.Add(listener.Get(), &Probe::Note);
    // Takes away one of the three equal entries, and not the first: the listener is still called
    // once before Vanish and once after it.
    source->OnPoke.Remove(listener.Get(), &Probe::Note);
    // Drops the words that the two probes recorded when they were created.
    TakeTrace();

    source->OnPoke.Raise(4);
    // The source's own Note is skipped, as Vanish has just destroyed its node, but the listener's
    // entry behind it is still called although the event's owner is gone.
    EXPECT_THAT(TakeTrace(), ElementsAre("listener 4", "disabled", "destroyed", "listener 4"));
}

TEST_F(Scene, ACopyRemapsInnerReferencesAndKeepsOuterOnes)
{
    // The first OnPoke entry has a fixed argument and always passes 8; the second has none and
    // passes on the value raised.
    MountAssets({{"toy", R"({"$class":"Template","Root":{"Name":"Toy","Id":"toy","Components":[
        {"$class":"scene_test.Probe","Value":3,"Target":{"$node":"arm"},"OnPoke":[
            {"Target":{"$node":"toy"},"Method":"Note","Argument":8},{"Target":{"$node":"toy"},"Method":"Note"}]}],
        "Children":[{"Name":"Arm","Id":"arm"}]}})"}});
    const Ref<Probe> first = Instantiate(Assets::Load<Template>("toy"))->GetComponent<Probe>();
    EXPECT_THAT(TakeTrace(), ElementsAre("created 3", "enabled"));
    // Lies outside the toy's tree, so a copy must go on pointing at this same probe.
    first->Partner = Spawn<Probe>();

    // Copying a component copies its whole node, the Arm child included, and returns the matching
    // component of the copy.
    const Ref<Probe> second = Instantiate(first);
    EXPECT_EQ(second->Target, second->GetNode()->FindChild("Arm"));
    EXPECT_NE(second->Target, first->Target);
    EXPECT_EQ(second->Partner, first->Partner);
    TakeTrace();
    second->OnPoke.Raise(5);
    // Each copying adds "(Clone)" to the name: once from the template, once from the first toy.
    // Seeing it twice proves that the listeners now belong to the second copy.
    EXPECT_THAT(TakeTrace(), ElementsAre("Toy(Clone)(Clone) 8", "Toy(Clone)(Clone) 5"));
}

TEST_F(Scene, AFaultyTemplateIsReportedByAssetNodeAndField)
{
    // Three faults in one template: an unknown class, a missing Target and an unknown method. The
    // first does not keep the second component from being examined.
    MountAssets({{"bad", R"({"$class":"Template","Root":{"Name":"Toy","Id":"toy","Components":[{"$class":"Nothing"},
        {"$class":"scene_test.Probe","OnPoke":[{"Target":{"$node":"toy"},"Method":"Fly"}]}]}})"}});
    const ExpectedLog unknownClass("bad: Toy: \"Nothing\" is not a component class");
    const ExpectedLog unbound("Probe.Target is not bound");
    const ExpectedLog unknownMethod("Toy has no method Fly");
    Assets::Load("bad");
}

TEST_F(Scene, RepeatedAdditiveLoadsMerge)
{
    MountAssets({{"scenes/extra", R"({"$class":"Template","Root":{"Children":[{"Name":"Extra"}]}})"}});
    const Shared<SceneLoad> load = Scenes::LoadAdditive("extra");
    Scenes::LoadAdditive("extra");
    // The call only asks for the load; the scene arrives while the frame runs.
    EXPECT_FALSE(load->IsDone);
    RunFrames();
    EXPECT_TRUE(load->IsDone);
    // Two requests leave a single Extra. It is among the roots itself although the template has it
    // as a child of Root.
    EXPECT_THAT(Scenes::Roots(), ElementsAre(Scenes::FindNode("Extra")));
}

/// Asset files that count how often they are read.
class CountedFiles : public AssetSource
{
public:
    explicit CountedFiles(std::map<std::string, std::string> files) : _files(std::move(files)) {}

    bool Contains(const std::string& path) const override { return _files.contains(path); }
    std::optional<std::string> ReadFile(const std::string& path) const override
    {
        ++Reads;
        // Throws for a path that is not in the map, so Contains has to be true for it.
        return _files.at(path);
    }

    // Mutable because ReadFile is const. It is a plain int, so a count made on another thread may
    // be read only after that thread is joined.
    mutable int Reads = 0;

private:
    std::map<std::string, std::string> _files;
};

TEST_F(Scene, ASceneReadAheadOnAnotherThreadWakesNothingThereAndIsBuiltFromThatReading)
{
    const Shared<CountedFiles> files = New<CountedFiles>(std::map<std::string, std::string>{
        {"scenes/toys",
         R"({"$class":"Template","Root":{"Children":[{"Name":"Toy","Id":"toy","Components":[
             {"$class":"scene_test.Probe","Value":3,"Target":{"$node":"toy"}}]}]}})"}});
    Assets::Mount(files);
    // Joining at once makes the reading complete and its count visible before the checks below.
    std::thread([] { Scenes::ReadAhead("toys"); }).join();
    EXPECT_EQ(files->Reads, 1);
    EXPECT_THAT(TakeTrace(), ElementsAre());

    Scenes::Load("toys");
    RunFrames();
    // Still one: the load builds from what was read ahead and does not open the file again.
    EXPECT_EQ(files->Reads, 1);
    EXPECT_EQ(Scenes::FindNode("Toy")->GetComponent<Probe>()->Value, 3);
    EXPECT_THAT(TakeTrace(), ElementsAre("created 3", "enabled"));
}

TEST_F(Scene, ReparentingKeepsTheWorldPoseOnlyWhenAsked)
{
    const Ref<Node> parent = Node::Create("Parent");
    parent->SetPosition({1, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale(Vec3::One * 2);
    const Ref<Node> child = Node::Create("Child");
    child->SetPosition({0, 0, 1});

    child->SetParent(parent, false);
    // The local position (0, 0, 1) is kept: scaled by 2 it is (0, 0, 2), turned 90 degrees about y
    // it is (2, 0, 0), and the parent's (1, 0, 0) makes (3, 0, 0).
    EXPECT_TRUE(IsNear(child->Position(), {3, 0, 0}));
    parent->SetPosition(Vec3::Zero);
    child->SetParent(nullptr);
    // With the parent at zero the child stood at (2, 0, 0) in the world. Leaving the parent keeps
    // that pose by default, and without a parent local and world are the same.
    EXPECT_TRUE(IsNear(child->LocalPosition(), {2, 0, 0}));
    child->SetParent(parent);
    // Joining again keeps the world pose, so the parent's turn and scale are undone: (2, 0, 0)
    // becomes (0, 0, 1), and a world scale of 2 becomes a local 1.
    EXPECT_TRUE(IsNear(child->LocalPosition(), {0, 0, 1}));
    EXPECT_TRUE(IsNear(child->LocalScale(), Vec3::One));
    EXPECT_TRUE(IsNear(child->Forward(), Vec3::Right));
}
} // namespace scene_test
