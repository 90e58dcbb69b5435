#pragma once

#include "core/Core.h"
#include "core/Singleton.h"

#include <vector>

namespace engine
{
class Camera;
}

/// Flies pickups from the arena to the top menu's treasure counter, before a camera of its own, and counts them.
class BattleSubHudCollector : public Singleton<BattleSubHudCollector>
{
public:
    enum class COLLECT_TYPE
    {
        NONE,
        TREASURE_COPPER,
        TREASURE_SILVER,
        TREASURE_GOLD,
        TREASURE_RAINBOW,
        SECRETNOTE_COPPER,
        SECRETNOTE_SILVER,
        SECRETNOTE_GOLD,
        SECRETNOTE_RAINBOW,
    };

    /// Flying pickups become its children and take its layer.
    Ref<engine::Node> Root;
    Ref<engine::Camera> CollectorCamera;
    /// The shortest and the longest flight, in seconds.
    Vec2 CollectTime;

    /// Takes the node over, and destroys it on arrival.
    void RequestCollect(Ref<engine::Node> collectGameObject, COLLECT_TYPE collectType);
    bool IsBusy() const { return !_Collects.empty(); }

protected:
    void OnFrame() override;

private:
    /// One pickup in flight. Its node may be destroyed on the way; it still counts.
    struct CollectObject
    {
        Ref<engine::Node> CollectGameObject;
        float CollectTime = 0.0f;
        Vec3 StartPosition;
        Vec3 StartSize;
        Vec3 EndPosition;
        COLLECT_TYPE CollectType = COLLECT_TYPE::NONE;
        Vec3 EndSize = Vec3::One;
        float Timer = 0.0f;

        bool IsEnd() const { return Timer >= CollectTime; }
        bool IsCoin() const;
        bool IsTreasure() const;
        void Move();
        /// Counts the pickup and removes its node.
        void Destroy() const;
    };

    std::vector<CollectObject> _Collects;
};

/// Creates the collector in the battle scene.
class BattleSubHudManager : public engine::Component
{
public:
    Shared<engine::Template> CollectorPrefab;

protected:
    void OnCreated() override { engine::Instantiate(CollectorPrefab, GetNode()); }
};
