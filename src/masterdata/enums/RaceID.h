#pragma once

#include <string>

/// The races of characters and enemies.
class RaceID
{
public:
    /// The race of a playable character.
    enum class PL
    {
        NONE = 0,
        HUMAN,
        ELF,
        DWARF,
    };

    /// A race as the damage formula sees it; the playable races come last.
    enum class EM
    {
        NONE = 0,
        BEAST,
        DRAGON,
        SPIRIT,
        DEMON,
        GOD,
        DEMI_HUMAN,
        UNDEAD,
        CRUST,
        HUMAN,
        ELF,
        DWARF,
        MAX,
    };

    /// The display name of a playable race; empty for an unknown one.
    static std::string GetPlRaceString(int index);
    /// Not called yet: a screen that names a race by its value would call this.
    static std::string GetPlRaceString(PL race);
};
