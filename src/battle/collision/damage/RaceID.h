#pragma once

#include <string>

/// The races of player characters, and the wider set that the damage formula knows.
class RaceID
{
public:
    enum class PL
    {
        NONE,
        HUMAN,
        ELF,
        DWARF
    };

    enum class EM
    {
        NONE,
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
        MAX
    };

    /// The player races follow the monsters' in the formula's numbering.
    static EM ToEmRace(PL race) { return static_cast<EM>(static_cast<int>(race) + static_cast<int>(EM::CRUST)); }

    static std::string GetPlRaceString(int index);
    static std::string GetPlRaceString(PL race) { return GetPlRaceString(static_cast<int>(race)); }
};
