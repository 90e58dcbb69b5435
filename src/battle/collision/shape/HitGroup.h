#pragma once

/// The side that a unit is on for hits or for pushes.
enum class HIT_GROUP : int
{
    PLAYER,
    ENEMY,
    BOSS,
    OM,
    NPC,
    MAX
};
