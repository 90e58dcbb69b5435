#include "engine/math/Random.h"

#include <random>
#include <vector>

namespace engine::Random
{
namespace random_detail
{
// Only the generator's raw output is used: the standard distributions differ between libraries.
std::mt19937_64 generator{std::random_device()()};
/// The streams that stand aside while a `Seeded` lives, innermost last.
std::vector<std::mt19937_64> setAside;
} // namespace random_detail

Seeded::Seeded(uint64_t seed)
{
    random_detail::setAside.push_back(random_detail::generator);
    random_detail::generator.seed(seed);
}

Seeded::~Seeded()
{
    random_detail::generator = random_detail::setAside.back();
    random_detail::setAside.pop_back();
}

void SetSeed(uint64_t seed)
{
    random_detail::generator.seed(seed);
}

float Value()
{
    constexpr uint64_t Steps = (1 << 24) - 1;
    return static_cast<float>(random_detail::generator() & Steps) / Steps;
}

float Range(float min, float max)
{
    return LerpUnclamped(min, max, Value());
}

int Range(int min, int max)
{
    if (max <= min)
        return min;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(random_detail::generator() % span));
}

Vec3 OnUnitSphere()
{
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2 * Pi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}
} // namespace engine::Random
