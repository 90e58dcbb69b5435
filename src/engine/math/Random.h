#pragma once

#include "engine/math/Vector.h"

/// The cosmetic random source, for the main thread. It gives the same numbers on every machine for the same seed.
namespace engine::Random
{
void SetSeed(uint64_t seed);

/// From 0 to 1.
float Value();
float Range(float min, float max);
/// `max` itself is never drawn; `min` when the range is empty.
int Range(int min, int max);

Vec3 OnUnitSphere();
} // namespace engine::Random
