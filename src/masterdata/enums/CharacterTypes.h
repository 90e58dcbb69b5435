#pragma once

/// Picks a character's motion set in the 3D menus.
enum class GENDER_TYPE
{
    WOMAN = 1,
    MAN,
    UNKNOWN,
};

/// The hand that holds the weapon.
enum class DOMINANT_HAND
{
    RIGHT = 0,
    LEFT,
    AUTO,
};

/// What opening a sphere of a growth board grants.
enum class SPHERE_EFFECT_TYPE
{
    ADD_HP = 1,
    ADD_ATK,
    ADD_MAGIC,
    ADD_DEFENCE = 5,
    SKILL = 7,
    ABILITY,
    MATERIAL = 10,
};
