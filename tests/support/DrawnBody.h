#pragma once

#include "core/Core.h"

#include <vector>

class UnitBase;

namespace support
{
/// Every vertex of a unit's drawn body, its weapons too, where it is drawn.
std::vector<Vec3> DrawnBody(const Ref<UnitBase>& unit);
/// Every vertex of a unit's drawn body, its weapons too, flattened onto the game plane.
std::vector<Vec3> DrawnFootprint(const Ref<UnitBase>& unit);
/// How far the drawn body stretches from the unit's feet, whichever way it faces. The game plane is the drawn ground
/// with its depth shortened, so a body reaches furthest on it when it stretches across the depth, as far as it is
/// drawn.
float DrawnReach(const Ref<UnitBase>& unit);
/// How many vertices of the drawn body lie outside the arena's wall.
int DrawnOutsideArena(const Ref<UnitBase>& unit);
} // namespace support
