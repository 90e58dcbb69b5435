#include "heap/HeapTally.h"

#include <gtest/gtest.h>

#include <new>

namespace heap_tally_test
{

// The bounds of this program's tests hold only while the tally sees the heap: a build whose allocator is not the
// program's own (a sanitizer's, say) would pass every one of them with nothing counted. Called as functions, so that
// no allocation is elided.
TEST(HeapTally, SeesWhatThisThreadTakesAndGivesBack)
{
    const heap_tally::Tally before = heap_tally::Now();
    void* block = ::operator new(1000);
    void* array = ::operator new[](3000);
    const heap_tally::Tally taken = heap_tally::Now() - before;
    EXPECT_EQ(taken.blocks, 2);
    EXPECT_GE(taken.bytes, 4000);
    EXPECT_LT(taken.bytes, 4200);
    ::operator delete[](array);
    ::operator delete(block);
    const heap_tally::Tally left = heap_tally::Now() - before;
    EXPECT_EQ(left.blocks, 0);
    EXPECT_EQ(left.bytes, 0);
}

} // namespace heap_tally_test
