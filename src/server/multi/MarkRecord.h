#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace server::multi
{

/// Which keys were marked lately, in a memory of a fixed size however many keys there are: a ring of time slices, each
/// a pair of Bloom filters, the first holding every key marked during the slice and the second those marked again
/// while the first already held them. A key marked is held for at least `life` and at most a slice longer; a key never
/// marked is held only by a false positive, which grows rarer the fewer keys the slices hold. Not safe to share between
/// threads without a lock.
class MarkRecord
{
public:
    using Clock = std::chrono::steady_clock;

    /// Slices in the ring, one of which is being filled: a mark lasts `life` to `life` and a sixth.
    static constexpr size_t Slices = 7;
    /// Each slice's filters, in bits (a power of two), and the bits a key sets in each.
    static constexpr size_t OnceBits = size_t{1} << 24;
    static constexpr size_t TwiceBits = size_t{1} << 23;
    static constexpr int Probes = 8;

    /// Slices are counted from `origin`, which no mark comes before.
    explicit MarkRecord(Clock::duration life, Clock::time_point origin = Clock::now());

    void Mark(std::string_view key, Clock::time_point now);
    /// Whether the key was marked within its life.
    bool Holds(std::string_view key, Clock::time_point now) const;
    /// Whether it was marked at least twice within its life.
    bool HoldsTwice(std::string_view key, Clock::time_point now) const;

    /// The memory that the filters take, whatever they hold.
    static constexpr size_t Bytes() { return Slices * (OnceBits + TwiceBits) / 8; }

private:
    struct Slice
    {
        int64_t Epoch = -1;
        std::vector<uint64_t> Once;
        std::vector<uint64_t> Twice;
    };

    int64_t EpochOf(Clock::time_point now) const;
    Slice& Current(Clock::time_point now);
    /// Whether any slice still alive holds every probe of the key in the chosen filter.
    bool AnyHolds(uint64_t hash, bool twice, Clock::time_point now) const;
    uint64_t Hash(std::string_view key) const;

    const Clock::duration _Width;
    const Clock::time_point _Origin;
    const uint64_t _Seed;
    std::vector<Slice> _Ring;
};

} // namespace server::multi
