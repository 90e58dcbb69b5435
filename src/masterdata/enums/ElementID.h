#pragma once

#include "core/Core.h"

/// The elements, which of them beats which, and how menus show them.
class ElementID
{
public:
    /// Fire, water and wood form a circle; light and dark hurt each other.
    enum class ELEMENT
    {
        NONE = 0,
        FIRE,
        WATER,
        WOOD,
        LIGHT,
        DARK,
        MAX,
    };

    /// The element that `element` beats.
    static ELEMENT GetStrongElement(ELEMENT element);
    /// The element that beats `element`.
    static ELEMENT GetWeakElement(ELEMENT element);
    static std::string GetString(ELEMENT element);
    static engine::Color GetColor(ELEMENT element);
};
