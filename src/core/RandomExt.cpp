/*
 * Produces a repeatable sequence of numbers from a four-word state that Init derives from the
 * seed. Raw advances the state, and the other draws each call it once, so equal seeds and equal
 * orders of calls give equal results.
 */
#include "core/RandomExt.h"

#include <bit>

void RandomExt::Init(uint32_t seed)
{
    constexpr int WarmUpSteps = 200;
    // This nonzero constant keeps the state from being all zeros for seed 0; from such a state the
    // generator would yield nothing but zeros.
    x = 0x12345678;
    y = seed;
    z = std::rotl(seed, 16);
    w = seed << 24;
    for (int i = 0; i < WarmUpSteps; ++i)
        Raw();
}

uint32_t RandomExt::Raw()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

float RandomExt::Value()
{
    // The largest raw values round up to 2^32 when converted to float, which is how exactly 1 can
    // come out.
    return static_cast<float>(Raw()) * 0x1p-32f;
}

int RandomExt::Range(int min, int max)
{
    const auto count = static_cast<uint32_t>(max - min + 1);
    // Drawn before the count is looked at, so a count of 0 also uses up one step. Range(1, 6) has
    // a count of 6, and a raw 13 gives 1 + 13 % 6 = 2.
    const uint32_t drawn = Raw();
    return min + static_cast<int>(count == 0 ? 0 : drawn % count);
}

float RandomExt::Range(float min, float max)
{
    return (max - min) * Value() + min;
}
