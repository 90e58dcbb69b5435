#pragma once

#include "core/Core.h"

namespace engine
{
class WorldText;
}

/// The touchable mark of one area on a world's map. Its node carries a collider, and a sprite is on it or below it.
class HomePoint : public engine::Component
{
public:
    Ref<engine::WorldText> Text;

    /// It stays hidden for `time` seconds.
    void Setup(int worldId, int areaId, float time, const std::string& text);
    /// Called by its manager, since a hidden point gets no frames.
    void UpdateTime();

    int WorldId() const { return _WorldId; }
    int AreaId() const { return _AreaId; }
    Vec2 Position() const { return GetNode()->LocalPosition().XY(); }

private:
    int _WorldId = 0;
    int _AreaId = 0;
    float _PopTimer = 0.0f;
};

/// The points to copy, by an area's icon index.
class HomePointHolder : public engine::Component
{
public:
    std::vector<Ref<HomePoint>> PointBases;
};
