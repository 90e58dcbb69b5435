#pragma once

#include <cstdint>

namespace heap_tally
{

/// What the calling thread has taken from `operator new` and not given back yet: blocks, and their bytes as the
/// allocator reports them (under the address sanitizer, the bytes asked for). The test program replaces the global
/// `operator new` and `operator delete` to keep it; a block taken on one thread and given back on another counts on
/// both, so a test measures what it builds and tears down on its own thread.
struct Tally
{
    std::int64_t blocks = 0;
    std::int64_t bytes = 0;
    // Every block taken, given back since or not.
    std::int64_t taken = 0;

    Tally operator-(const Tally& before) const
    {
        return {blocks - before.blocks, bytes - before.bytes, taken - before.taken};
    }
};

Tally Now();

} // namespace heap_tally
