#pragma once

/// The counter that a mission watches.
enum class MISSION_TYPE
{
    QUEST = 1,
    MULTI,
    SWORD,
    LANCE,
    AXE,
    STICK,
    MACE,
    ARROW,
    DAGGER,
    GOLD,
    GOLD_TREASURE,
    RAIBOW_TREASURE,
    MONSTER,
    EVOLVE,
    SPHERE,
    TITLE,
    BATTLE_HIT,
    DUNGEON,
    ORB,
    RANK,
};

/// Whether a mission panel is permanent or belongs to an event.
enum class PANEL_TYPE
{
    COMMON = 1,
    EVENT,
};

/// The step of the login sequence that presents a bonus.
enum class LOGIN_BONUS_TYPE
{
    NORMAL = 1,
    SPECIAL,
    EVENT,
    VIP,
};
