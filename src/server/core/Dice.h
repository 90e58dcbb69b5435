#pragma once

#include <cstdint>
#include <mutex>
#include <random>
#include <vector>

namespace server
{

// The server's source of chance. The same seed gives the same rolls on every machine, and requests of different
// players share it from their own threads.
class Dice
{
public:
    static constexpr int Certain = 10000;

    explicit Dice(uint64_t seed) : _Engine(seed) {}

    // From 0 up to, but not including, `bound`.
    int64_t Below(int64_t bound)
    {
        const std::scoped_lock lock(_Mutex);
        return static_cast<int64_t>(_Engine() % static_cast<uint64_t>(bound));
    }
    bool Happens(int chancePerTenThousand) { return Below(Certain) < chancePerTenThousand; }

    // One of the candidates by its weight, or null when nothing has any.
    template <class T, class Weight>
    const T* Pick(const std::vector<T>& candidates, Weight weightOf)
    {
        int64_t total = 0;
        for (const T& candidate : candidates)
            total += std::invoke(weightOf, candidate);
        int64_t roll = total > 0 ? Below(total) : 0;
        for (const T& candidate : candidates)
        {
            roll -= std::invoke(weightOf, candidate);
            if (roll < 0)
                return &candidate;
        }
        return nullptr;
    }

private:
    std::mutex _Mutex;
    std::mt19937_64 _Engine;
};

} // namespace server
