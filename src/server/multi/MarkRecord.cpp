/*
 * Remembers recently marked keys in a ring of Bloom filter pairs indexed by time. A key is hashed
 * once with the seed, and its probes are then set in the current slice or looked for in every
 * slice still alive. Only marking moves the ring on: lookups leave stale slices in place and skip
 * them by epoch.
 */
#include "server/multi/MarkRecord.h"

#include <algorithm>
#include <functional>
#include <random>

namespace server::multi
{

namespace
{

uint64_t Mix(uint64_t value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// The probe'th bit of a key within a filter of `bits` bits, by double hashing.
size_t Probe(uint64_t hash, int probe, size_t bits)
{
    // The step is made odd because the filter size is a power of two: an odd step shares no factor
    // with it, so a key's eight probes land on eight different bits.
    const uint64_t step = Mix(hash) | 1;
    return static_cast<size_t>((hash + static_cast<uint64_t>(probe) * step) & (bits - 1));
}

bool HasAll(const std::vector<uint64_t>& filter, uint64_t hash, size_t bits)
{
    for (int probe = 0; probe < MarkRecord::Probes; ++probe)
    {
        const size_t bit = Probe(hash, probe, bits);
        if ((filter[bit / 64] & (uint64_t{1} << (bit % 64))) == 0)
            return false;
    }
    return true;
}

void SetAll(std::vector<uint64_t>& filter, uint64_t hash, size_t bits)
{
    for (int probe = 0; probe < MarkRecord::Probes; ++probe)
    {
        const size_t bit = Probe(hash, probe, bits);
        filter[bit / 64] |= uint64_t{1} << (bit % 64);
    }
}

} // namespace

// A slice spans a sixth of a life, so that the six slices before the one being filled cover a whole life.
MarkRecord::MarkRecord(Clock::duration life, Clock::time_point origin)
    : _Width(life / static_cast<int64_t>(Slices - 1)), _Origin(origin),
      _Seed((uint64_t{std::random_device()()} << 32) | std::random_device()()), _Ring(Slices)
{
    for (Slice& slice : _Ring)
    {
        slice.Once.assign(OnceBits / 64, 0);
        slice.Twice.assign(TwiceBits / 64, 0);
    }
}

int64_t MarkRecord::EpochOf(Clock::time_point now) const
{
    // Times before the origin count as epoch 0, which keeps the ring index from going negative.
    return now < _Origin ? 0 : (now - _Origin) / _Width;
}

uint64_t MarkRecord::Hash(std::string_view key) const
{
    // Seeded per process, so that nobody can choose keys that share their bits with someone else's.
    return Mix(std::hash<std::string_view>()(key) ^ _Seed);
}

MarkRecord::Slice& MarkRecord::Current(Clock::time_point now)
{
    const int64_t epoch = EpochOf(now);
    // Epoch 9 takes place 9 % 7 = 2, last used by epoch 2, whose bits must be cleared before the
    // place is filled again.
    Slice& slice = _Ring[static_cast<size_t>(epoch) % Slices];
    if (slice.Epoch != epoch)
    {
        std::fill(slice.Once.begin(), slice.Once.end(), 0);
        std::fill(slice.Twice.begin(), slice.Twice.end(), 0);
        slice.Epoch = epoch;
    }
    return slice;
}

bool MarkRecord::AnyHolds(uint64_t hash, bool twice, Clock::time_point now) const
{
    const int64_t epoch = EpochOf(now);
    for (const Slice& slice : _Ring)
    {
        // Skips slices never filled (-1), those later than now, and those seven or more epochs
        // old. At epoch 9, slices 3 to 9 count.
        if (slice.Epoch < 0 || slice.Epoch > epoch || epoch - slice.Epoch >= static_cast<int64_t>(Slices))
            continue;
        if (twice ? HasAll(slice.Twice, hash, TwiceBits) : HasAll(slice.Once, hash, OnceBits))
            return true;
    }
    return false;
}

void MarkRecord::Mark(std::string_view key, Clock::time_point now)
{
    const uint64_t hash = Hash(key);
    // Looked up before the bits are set below, or every first mark would find itself and count as
    // a second.
    const bool again = AnyHolds(hash, false, now);
    Slice& slice = Current(now);
    SetAll(slice.Once, hash, OnceBits);
    if (again)
        SetAll(slice.Twice, hash, TwiceBits);
}

bool MarkRecord::Holds(std::string_view key, Clock::time_point now) const
{
    return AnyHolds(Hash(key), false, now);
}

bool MarkRecord::HoldsTwice(std::string_view key, Clock::time_point now) const
{
    return AnyHolds(Hash(key), true, now);
}

} // namespace server::multi
