/*
 * Keeps the lists of running, not yet started and doomed components and nodes, and drives their
 * hooks from them. Each frame pass first gives new components their OnFirstFrame, then closes the
 * gaps in the running list and calls the hook by index. Destruction ends the lives of components
 * first, hooks included, and then takes the objects out of the tree and into the Graveyard.
 */
#include "engine/scene/World.h"

#include "engine/scene/Time.h"

#include <algorithm>

namespace engine
{
World& World::Get()
{
    // The world is never deleted, so destructors that run at program exit, such as a template's,
    // can still reach it.
    static World& world = *new World;
    return world;
}

void World::AddRunning(Component& component)
{
    component._runningIndex = static_cast<int>(_running.size());
    _running.push_back(&component);
    // A component that has started once is not queued again when it is enabled anew.
    if (!component._isStarted)
        _unstarted.emplace_back(&component);
}

void World::RemoveRunning(Component& component)
{
    // The slot is emptied rather than erased, because a hook may cause this in the middle of a
    // pass, and shifting the entries would make RunHooks skip one.
    _running[std::exchange(component._runningIndex, -1)] = nullptr;
    _hasGaps = true;
}

void World::CompactRunning()
{
    if (!std::exchange(_hasGaps, false))
        return;
    std::erase(_running, nullptr);
    // After [A, null, C] becomes [A, C], C's index must change from 2 to 1, or its removal would
    // hit the wrong slot.
    for (size_t i = 0; i < _running.size(); ++i)
        _running[i]->_runningIndex = static_cast<int>(i);
}

void World::RunFirstFrameHooks()
{
    // Components queued by these hooks are started in the same call. The exchange of `_isStarted`
    // lets one that is queued twice start once; one that is not running is dropped, and AddRunning
    // queues it again later.
    while (!_unstarted.empty())
        for (const Ref<Component>& component : std::exchange(_unstarted, {}))
            if (component && component->_isRunning && !std::exchange(component->_isStarted, true))
                component->CallHook(&Component::OnFirstFrame, "OnFirstFrame");
}

void World::RunFrameHooks()
{
    RunHooks(&Component::OnFrame, "OnFrame");
}

void World::RunLateFrameHooks()
{
    RunHooks(&Component::OnLateFrame, "OnLateFrame");
}

void World::RunHooks(void (Component::*hook)(), const char* name)
{
    RunFirstFrameHooks();
    CompactRunning();
    // A component enabled during the pass joins the next one.
    for (size_t i = 0, count = _running.size(); i < count; ++i)
        if (Component* component = _running[i])
            component->CallHook(hook, name);
}

void World::ScheduleDestruction(Ref<Object> nodeOrComponent, float delay)
{
    _doomed.push_back({std::move(nodeOrComponent), delay});
}

void World::DestroyScheduled()
{
    // A delay of 0.05 s with frames of 0.02 s leaves 0.03, then 0.01, then less than 0, so the
    // target goes in the third call.
    for (Doomed& doomed : _doomed)
        doomed.SecondsLeft -= Time::Delta();

    // Destruction hooks may doom more objects, which then go in the same frame.
    for (size_t i = 0; i < _doomed.size(); ++i)
    {
        if (_doomed[i].SecondsLeft > 0)
            continue;
        // Held as a copy, since hooks may add to `_doomed` and move its entries.
        const Ref<Object> target = _doomed[i].Target;
        if (const Ref<Node> node = target.As<Node>())
            DestroyNow(*node);
        else if (const Ref<Component> component = target.As<Component>())
            DestroyNow(*component);
    }
    std::erase_if(_doomed, [](const Doomed& doomed) { return !doomed.Target; });
}

void World::DestroyNow(Node& node)
{
    DestroyTrees({&node});
}

void World::DestroyRoots(bool spareKept)
{
    // Repeated until nothing is left to destroy, because destruction hooks may create new roots.
    for (;;)
    {
        std::vector<Ref<Node>> trees = Roots;
        std::erase_if(trees, [spareKept](const Ref<Node>& root) { return spareKept && root->_isKept; });
        if (trees.empty())
            return;
        DestroyTrees(trees);
    }
}

// Every hook runs before anything tests false, so that objects which go together can still take leave of each other.
void World::DestroyTrees(const std::vector<Ref<Node>>& trees)
{
    for (const Ref<Node>& tree : trees)
    {
        tree->_isDying = true;
        tree->RefreshActive();
    }
    for (const Ref<Node>& tree : trees)
        for (const Ref<Component>& component : tree->GetComponentsInChildren<Component>(true))
            EndLife(*component);
    for (const Ref<Node>& tree : trees)
    {
        // A hook, or the burial of an enclosing tree in this list, may already have removed this
        // one.
        if (!tree)
            continue;
        std::erase(tree->Siblings(), tree);
        BuryTree(*tree);
    }
}

void World::DestroyNow(Component& component)
{
    EndLife(component);
    std::erase(component._node->_components, &component);
    component._node->ForgetFound();
    Graveyard::Bury(&component);
}

void World::EndLife(Component& component)
{
    // Marks the component before any hook runs, so a hook that destroys it again does not call
    // OnDestroyed twice.
    if (std::exchange(component._isDying, true))
        return;
    component.FollowActiveState();
    if (component._isCreated)
        component.CallHook(&Component::OnDestroyed, "OnDestroyed");
}

void World::BuryTree(Node& node)
{
    node.WorldMatrix(); // its last pose stays readable without its parent
    node._isDying = true;
    for (const Ref<Node>& child : std::exchange(node._children, {}))
        BuryTree(*child);
    for (Component* component : std::exchange(node._components, {}))
        Graveyard::Bury(component);
    node.ForgetFound();
    node._parent = nullptr;
    Graveyard::Bury(&node);
}
} // namespace engine
