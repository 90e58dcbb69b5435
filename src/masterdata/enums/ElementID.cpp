/*
 * Answers questions about an element from fixed switches: its rival, its one-character name and
 * its colour. No state is kept, and each switch has a default, so NONE, MAX or a number cast from
 * data still gets a defined answer.
 */
#include "masterdata/enums/ElementID.h"

ElementID::ELEMENT ElementID::GetStrongElement(ELEMENT element)
{
    // For fire, water and wood this is the inverse of GetWeakElement: fire beats wood, and the
    // weak element of wood is fire. Change both switches together.
    switch (element)
    {
    case ELEMENT::FIRE: return ELEMENT::WOOD;
    case ELEMENT::WATER: return ELEMENT::FIRE;
    case ELEMENT::WOOD: return ELEMENT::WATER;
    default: return ELEMENT::NONE;
    }
}

ElementID::ELEMENT ElementID::GetWeakElement(ELEMENT element)
{
    switch (element)
    {
    case ELEMENT::FIRE: return ELEMENT::WATER;
    case ELEMENT::WATER: return ELEMENT::WOOD;
    case ELEMENT::WOOD: return ELEMENT::FIRE;
    case ELEMENT::LIGHT: return ELEMENT::DARK;
    case ELEMENT::DARK: return ELEMENT::LIGHT;
    default: return ELEMENT::NONE;
    }
}

std::string ElementID::GetString(ELEMENT element)
{
    switch (element)
    {
    case ELEMENT::FIRE: return "火";
    case ELEMENT::WATER: return "水";
    case ELEMENT::WOOD: return "木";
    case ELEMENT::LIGHT: return "光";
    case ELEMENT::DARK: return "闇";
    default: return "";
    }
}

engine::Color ElementID::GetColor(ELEMENT element)
{
    switch (element)
    {
    case ELEMENT::FIRE: return {1.0f, 0.5f, 0.0f, 1.0f};
    case ELEMENT::WATER: return {0.0f, 1.0f, 1.0f, 1.0f};
    case ELEMENT::WOOD: return {0.0f, 0.8f, 0.0f, 1.0f};
    case ELEMENT::LIGHT: return {1.0f, 1.0f, 0.0f, 1.0f};
    case ELEMENT::DARK: return {0.5f, 0.0f, 1.0f, 1.0f};
    // White leaves a tinted picture or text as it is.
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

REFLECT_ENUM(ElementID::ELEMENT, NONE, FIRE, WATER, WOOD, LIGHT, DARK, MAX);
