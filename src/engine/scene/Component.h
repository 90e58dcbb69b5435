#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Task.h"

namespace engine
{
/// One behaviour of a node. The engine calls its hooks; an exception that leaves one is logged and goes no further.
class Component : public Object
{
public:
    Component() = default;
    Component(const Component&) = delete;

    /// Not yet set inside the constructor.
    const Ref<Node>& GetNode() const { return _node; }

    void SetEnabled(bool isEnabled);
    bool IsEnabled() const { return _isEnabled; }
    bool IsActiveAndEnabled() const { return _isRunning; }

    /// Removes this component alone, at the end of the frame.
    void Destroy();

    /// Runs the task to its first wait. It ends when the node is deactivated, but not when the component is disabled.
    /// On an inactive node nothing starts, and a warning says so.
    TaskHandle StartTask(Task task, std::string name = {});
    /// Stops every task that was started under this name.
    void StopTask(std::string_view name);
    void StopAllTasks();

    template <class T>
    Ref<T> GetComponent() const
    {
        return _node->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInParent() const
    {
        return _node->GetComponentInParent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const
    {
        return _node->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const
    {
        return _node->GetComponents<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        return _node->GetComponentsInChildren<T>(includeInactive);
    }

protected:
    /// Once, when it is first on an active node, enabled or not; fields from data are set by then.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Once, before its first `OnFrame` or `OnLateFrame`.
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    /// After all updates, tasks and animation.
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    /// Only after `OnCreated` has run.
    virtual void OnDestroyed() {}

private:
    friend class Node;
    friend class World;
    friend class TreeBuilder;
    template <class>
    friend struct Reflection;

    /// Runs the hooks that bring it in line with its own and its node's flags.
    void FollowActiveState();
    void CallHook(void (Component::*hook)(), const char* name);

    Ref<Node> _node;
    std::vector<std::shared_ptr<TaskRun>> _tasks;
    int _runningIndex = -1;
    bool _isEnabled = true;
    bool _isCreated = false;
    bool _isStarted = false;
    bool _isRunning = false;
    bool _isDying = false;
};
} // namespace engine
