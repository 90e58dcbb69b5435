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

/// While it lives, the draws above come from a generator of its own, started from the seed given; the cosmetic
/// stream then goes on where it stood. For a show whose length something waits on, so that how many numbers other
/// effects drew before it cannot change how long it takes.
class Seeded
{
public:
    explicit Seeded(uint64_t seed);
    ~Seeded();
    Seeded(const Seeded&) = delete;
    Seeded& operator=(const Seeded&) = delete;
};
} // namespace engine::Random
