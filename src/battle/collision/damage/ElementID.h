#pragma once

#include "core/Core.h"

#include <string>

/// The elements of units, weapons and attacks, and which beats which.
class ElementID
{
public:
    enum class ELEMENT
    {
        NONE,
        FIRE,
        WATER,
        WOOD,
        LIGHT,
        DARK,
        MAX
    };

    /// The element that `element` beats.
    static ELEMENT GetStrongElement(ELEMENT element);
    /// The element that beats `element`.
    static ELEMENT GetWeakElement(ELEMENT element);
    static std::string GetString(ELEMENT element);
    static engine::Color GetColor(ELEMENT element);
};
