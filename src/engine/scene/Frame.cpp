/*
 * Keeps one list of registered functions per phase and drives the fixed sequence of a frame around
 * them. `FrameStep` constructors fill the lists, `RunPhase` calls one list through `Guarded`, and
 * `Run` places the phases between the world's hooks, the waiting tasks, destruction and scene
 * loading.
 */
#include "engine/scene/Frame.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <map>

namespace engine
{
namespace frame_detail
{
using Steps = std::multimap<int, void (*)()>;

Steps& StepsOf(Frame::Phase phase)
{
    // A local static, because `FrameStep` objects at namespace scope in other source files may
    // register before this file's own globals would be constructed. Steps of equal order run in
    // the order they were registered.
    static std::map<Frame::Phase, Steps> steps;
    return steps[phase];
}

void RunPhase(Frame::Phase phase, std::string_view name)
{
    for (const auto& [order, step] : StepsOf(phase))
        Guarded(typeid(FrameStep), name, step);
}
} // namespace frame_detail

FrameStep::FrameStep(Frame::Phase phase, int order, void (*step)())
{
    frame_detail::StepsOf(phase).emplace(order, step);
}

void Frame::Run(float deltaSeconds)
{
    using frame_detail::RunPhase;
    World& world = World::Get();
    Time::Advance(deltaSeconds);
    RunPhase(Phase::Input, "input");
    world.RunFrameHooks();
    world.RunFirstFrameHooks();
    TaskScheduler::ResumeAfterUpdates();
    RunPhase(Phase::Animation, "animation");
    world.RunLateFrameHooks();
    RunPhase(Phase::Simulation, "simulation");
    RunPhase(Phase::Drawing, "drawing");
    TaskScheduler::ResumeAtEndOfFrame();
    world.DestroyScheduled();
    Graveyard::Sweep();
    Guarded(typeid(SceneLoad), "scene load", Scenes::CarryOutLoads);
}

void Frame::Reset()
{
    Scenes::Reset();
    TaskScheduler::ResumeAtEndOfFrame(); // every task has been stopped; this drops them
    frame_detail::RunPhase(Phase::Reset, "reset");
    Assets::UnmountAll();
    Graveyard::Empty();
    Time::Reset();
}
} // namespace engine
