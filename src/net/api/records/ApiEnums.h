#pragma once

#include "masterdata/enums/MaterialType.h"

// Where a piece of equipment is worn.
enum class EQUIPMENT_POSITION
{
    NONE = 0,
    WEAPON = 10,
    ORNAMENT1 = 20,
    ORNAMENT2 = 21,
    ORNAMENT3 = 22,
};

// The box that a drop comes in.
enum class TREASURE_TYPE
{
    NONE,
    GOLD,
    SILVER,
    BRONZE,
    RAINBOW,
};

// How a stage is won.
enum class BATTLE_TYPE
{
    NONE,
    ELIMINATION,
    DEFFENCE_RAID,
    PVP,
};
