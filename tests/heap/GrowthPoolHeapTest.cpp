#include "heap/HeapTally.h"
#include "heap/OwnNetworks.h"
#include "server/core/ClientBounds.h"

#include <gtest/gtest.h>

#include <string>

namespace growth_pool_heap_test
{

// The minute's pool of tokens, full: each place held by a device within an IPv6 /64 of a /48 of its own, the costliest
// party for it to remember, and then again by as many other devices once the minute has passed, each taking a lapsed
// place. What it holds is the budget's line for it (12 MiB); the bound is a little above what was measured full (11.9
// MiB, 1,039 bytes a place; 12.8 MiB, 1,119 bytes, while a group and a holding each kept a flag that took them past
// the allocator's smaller block).
TEST(GrowthPoolHeap, TheMinutesTokensFitTheirLine)
{
    constexpr size_t Places = server::ClientBounds::TokensAMinute;
    const auto partyOf = [](int i) {
        return heap_tally::InItsOwnNetwork(i, true, false)
            .WithAccount("device:00000000-0000-4000-8000-" + std::to_string(100'000'000'000 + i));
    };
    const heap_tally::Tally before = heap_tally::Now();
    heap_tally::Tally full;
    heap_tally::Tally churned;
    {
        server::GrowthPool pool(Places, 60);
        for (int i = 0; i < int(Places); ++i)
            ASSERT_TRUE(pool.Admit(partyOf(i), 0));
        full = heap_tally::Now() - before;
        size_t admitted = 0;
        for (int i = int(Places); i < int(2 * Places); ++i)
            admitted += pool.Admit(partyOf(i), 61);
        EXPECT_EQ(admitted, Places);
        churned = heap_tally::Now() - before;
        EXPECT_EQ(pool.Remembered(), Places);
    }
    EXPECT_LE(full.bytes, 12 << 20);
    EXPECT_LE(churned.bytes, 12 << 20);
    EXPECT_EQ((heap_tally::Now() - before).blocks, 0);
    RecordProperty("bytes a place", std::to_string(double(full.bytes) / Places));
}

// The minute's pool of new devices, full: each place held by an address within an IPv6 /64 of a /48 of its own, the
// costliest party for it to remember, and then again by as many others once the minute has passed. What it holds is
// the budget's line for it (4 MiB), with the networks that took a place within two minutes, which decide who may be
// given one beyond the minute's places; the bound is a little above what was measured.
TEST(GrowthPoolHeap, TheMinutesDevicesFitTheirLine)
{
    constexpr size_t Places = server::ClientBounds::DevicesAMinute;
    const heap_tally::Tally before = heap_tally::Now();
    heap_tally::Tally full;
    heap_tally::Tally churned;
    {
        server::GrowthPool pool(
            {{.Places = Places, .Seconds = 60, .GivesAway = server::ClientBounds::DevicesGivenAway(Places)}});
        for (int i = 0; i < int(Places); ++i)
            ASSERT_TRUE(pool.Admit(heap_tally::InItsOwnNetwork(i, true, false), 0));
        full = heap_tally::Now() - before;
        size_t admitted = 0;
        for (int i = int(Places); i < int(2 * Places); ++i)
            admitted += pool.Admit(heap_tally::InItsOwnNetwork(i, true, false), 61);
        EXPECT_EQ(admitted, Places);
        churned = heap_tally::Now() - before;
        EXPECT_EQ(pool.Remembered(), Places);
    }
    EXPECT_LE(full.bytes, 4 << 20);
    EXPECT_LE(churned.bytes, 4 << 20);
    EXPECT_EQ((heap_tally::Now() - before).blocks, 0);
    RecordProperty("bytes full", std::to_string(full.bytes));
    RecordProperty("bytes churned", std::to_string(churned.bytes));
}

} // namespace growth_pool_heap_test
