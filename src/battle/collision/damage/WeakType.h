#pragma once

/// Names the weak points of a body and the kinds of attack that they are weak against.
class WeakType
{
public:
    enum class ID
    {
        NONE,
        ID01,
        ID02,
        ID03,
        ID04,
        ID05,
        ID06,
        ID07,
        ID08,
        ID09
    };

    enum class Type
    {
        NONE,
        PHYSICS,
        CLOSE_RANGE,
        LONG_RANGE,
        MAGIC,
        ELEMENT_WEAK,
        ELEMENT_FIRE,
        ELEMENT_WATER,
        ELEMENT_WOOD,
        ELEMENT_LIGHT,
        ELEMENT_DARK
    };
};

/// What a hit on one of an enemy's own weak points adds to the damage rate.
struct WeakUniqueParam
{
    WeakType::ID Id = WeakType::ID::NONE;
    float BaseAddRate = 0;
    WeakType::Type Type = WeakType::Type::NONE;
    /// Added on top when the attack is of that type.
    float TypeAddRate = 0;
};
