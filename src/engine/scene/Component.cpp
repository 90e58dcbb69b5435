/*
 * Moves a component between created, running and stopped, and keeps the tasks it started.
 * FollowActiveState compares the flags of node and component with the present state, then updates
 * the world's running list and calls the hooks. Exceptions from hooks are reported there and do
 * not reach the caller.
 */
#include "engine/scene/Component.h"

#include "engine/object/Log.h"
#include "engine/object/Reflect.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/World.h"

REFLECT(engine::Component, engine::Object, FIELD_AS("Enabled", _isEnabled), METHODS(SetEnabled));

namespace engine
{
void Component::SetEnabled(bool isEnabled)
{
    _isEnabled = isEnabled;
    if (_node)
        FollowActiveState();
}

void Component::Destroy()
{
    World::Get().ScheduleDestruction(this, 0);
}

void Component::FollowActiveState()
{
    const auto isAwake = [this] { return _node->IsActive() && !_isDying; };
    // The flag is set before the hook runs, so a nested call cannot create it twice. The state is
    // asked afresh below, since the hook may have changed it.
    if (isAwake() && !std::exchange(_isCreated, true))
        CallHook(&Component::OnCreated, "OnCreated");

    const bool shouldRun = isAwake() && _isEnabled;
    if (!isAwake())
        StopAllTasks();
    if (shouldRun == _isRunning)
        return;
    // Changed before the hooks, so that a SetEnabled inside one compares against the new state.
    _isRunning = shouldRun;
    if (shouldRun)
    {
        World::Get().AddRunning(*this);
        CallHook(&Component::OnEnabled, "OnEnabled");
    }
    else
    {
        World::Get().RemoveRunning(*this);
        CallHook(&Component::OnDisabled, "OnDisabled");
    }
}

void Component::CallHook(void (Component::*hook)(), const char* name)
{
    try
    {
        (this->*hook)();
    }
    catch (const std::exception& fault)
    {
        ReportFault(typeid(*this), Format("{} of {}", name, _node->Path()), fault);
    }
}

TaskHandle Component::StartTask(Task task, std::string name)
{
    if (!_node->IsActive() || _isDying)
    {
        Log::Warning("{} cannot start a task: {} is inactive", TypeName(typeid(*this)), _node->Path());
        return {};
    }
    std::erase_if(_tasks, [](const auto& run) { return run->IsOver; });
    const auto run = std::make_shared<TaskRun>(std::move(task), typeid(*this), std::move(name));
    // Listed before it first runs, so the task can already be stopped by name during that run.
    _tasks.push_back(run);
    TaskScheduler::Add(run);
    run->Resume();
    return TaskHandle(run);
}

void Component::StopTask(std::string_view name)
{
    // Walks a copy, so _tasks may change while a run is being stopped.
    for (const auto& run : std::vector(_tasks))
        if (run->Name == name)
            run->Stop();
}

void Component::StopAllTasks()
{
    for (const auto& run : std::exchange(_tasks, {}))
        run->Stop();
}
} // namespace engine
