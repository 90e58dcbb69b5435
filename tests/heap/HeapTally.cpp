/*
 * Routes the program's plain and array forms of `operator new` and `operator delete` through
 * `malloc` and `free`, counting on the way. Throwing forms reach `Take` by `TakeOrThrow`, nothrow
 * forms call it directly, and the deletes shown end in `Give`. `Now` returns a copy of the counts,
 * so a caller takes one before and one after its work and subtracts.
 */
#include "HeapTally.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace heap_tally
{

namespace
{

// Plain integers, so counting takes no heap itself and cannot re-enter `operator new`.
thread_local Tally ThreadTally;

void* Take(std::size_t size) noexcept
{
    // `malloc(0)` may answer null, which would read as a failure here, so an empty request takes
    // one byte.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr)
    {
        ++ThreadTally.blocks;
        ++ThreadTally.taken;
        ThreadTally.bytes += static_cast<std::int64_t>(malloc_usable_size(block));
    }
    return block;
}

void Give(void* block) noexcept
{
    if (block == nullptr)
        return;
    --ThreadTally.blocks;
    // The size must be read before `free`; it is the measure `Take` added, so the bytes cancel
    // out.
    ThreadTally.bytes -= static_cast<std::int64_t>(malloc_usable_size(block));
    std::free(block);
}

void* TakeOrThrow(std::size_t size)
{
    void* block = Take(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

} // namespace

Tally Now()
{
    return ThreadTally;
}

} // namespace heap_tally

// The replaced global allocation functions: every plain and array form goes through the tally; the aligned forms are
// left to the library, which pairs them among themselves.
void* operator new(std::size_t size)
{
    return heap_tally::TakeOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return heap_tally::TakeOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return heap_tally::Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return heap_tally::Take(size);
}
void operator delete(void* block) noexcept
{
    heap_tally::Give(block);
}
void operator delete[](void* block) noexcept
{
    heap_tally::Give(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    heap_tally::Give(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    heap_tally::Give(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    heap_tally::Give(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    heap_tally::Give(block);
}
