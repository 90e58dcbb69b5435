#pragma once

/// The side that a unit is on for hits or for pushes; known as CollisionManager::HIT_GROUP.
enum class CollisionHitGroup
{
    PLAYER,
    ENEMY,
    BOSS,
    OM,
    NPC,
    MAX
};
