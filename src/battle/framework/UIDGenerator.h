#pragma once

#include <cstdint>

/// Hands out unit ids whose ten-thousands digit tells the kind of unit.
class UIDGenerator
{
public:
    enum class TYPE
    {
        NONE,
        USER,
        PLAYER,
        ENEMY,
        OM,
        SHELL,
        NPC,
        MAX,
    };

    static constexpr uint32_t UserUID = 10000;
    static constexpr uint32_t PlayerUID = 20000;
    static constexpr uint32_t EnemyUID = 30000;
    static constexpr uint32_t OmUID = 40000;
    static constexpr uint32_t ShellUID = 50000;
    static constexpr uint32_t NpcUID = 60000;

    TYPE Type;
    uint32_t UID = 0; ///< The counter, which wraps at 1000.

    explicit UIDGenerator(TYPE type) : Type(type) {}

    void Init() { UID = 0; }
    uint32_t generateUID();
    static TYPE GetType(uint32_t uid);
};
