#pragma once

#include "engine/scene/Component.h"

namespace engine
{
/// The engine's own books on the live nodes and components. Game code uses `Scenes` and `Frame` instead.
class World
{
public:
    static World& Get();

    std::vector<Ref<Node>> Roots;

    void AddRunning(Component& component);
    void RemoveRunning(Component& component);
    void RunFirstFrameHooks();
    void RunFrameHooks();
    void RunLateFrameHooks();

    void ScheduleDestruction(Ref<Object> nodeOrComponent, float delay);
    void DestroyScheduled();
    void DestroyNow(Node& node);
    /// Destroys every tree of the scene; with `spareKept`, all but those kept across loads.
    void DestroyRoots(bool spareKept);

private:
    struct Doomed
    {
        Ref<Object> Target;
        float SecondsLeft = 0;
    };

    void RunHooks(void (Component::*hook)(), const char* name);
    void CompactRunning();
    void DestroyTrees(const std::vector<Ref<Node>>& trees);
    void DestroyNow(Component& component);
    void EndLife(Component& component);
    void BuryTree(Node& node);

    std::vector<Component*> _running; ///< in the order of enabling; null where one has left
    std::vector<Ref<Component>> _unstarted;
    std::vector<Doomed> _doomed;
    bool _hasGaps = false;
};
} // namespace engine
