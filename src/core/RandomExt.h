#pragma once

#include <cstdint>

/// A seeded xorshift128 generator. Its arithmetic is fixed to the bit, because every device of a multiplayer battle
/// must draw the same numbers. Each draw advances it by exactly one step.
class RandomExt
{
public:
    explicit RandomExt(uint32_t seed = 0) { Init(seed); }

    void Init(uint32_t seed);

    uint32_t Raw();
    /// From 0 to 1, both included.
    float Value();
    /// Both ends are included.
    int Range(int min, int max);
    float Range(float min, float max);

private:
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
    uint32_t w = 0;
};
