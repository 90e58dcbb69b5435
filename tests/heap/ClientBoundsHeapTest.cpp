#include "heap/HeapTally.h"
#include "heap/OwnNetworks.h"
#include "server/core/ClientBounds.h"

#include <gtest/gtest.h>

#include <functional>

namespace client_bounds_heap_test
{

// The paces of a device's judged passwords and codes beyond its address's are forgotten above far fewer clients than
// the other allowances', since the hashing bounds the turns not yet back: once as many devices as the sweep waits for
// have their turns back, the next devices take their room rather than growing the map past them.
TEST(ClientBoundsHeap, TheTurnsBeyondTheAddressForgetTheDevicesWhoseTurnsAreBack)
{
    constexpr int Devices = int(server::ClientBounds::BeyondTheAddressSweptAbove);
    const struct
    {
        const char* name;
        std::function<server::Allowance&(server::ClientBounds&)> of;
    } cases[] = {
        {"judged passwords",
         [](server::ClientBounds& bounds) -> server::Allowance& { return bounds.JudgedTriesBeyondTheAddress; }},
        {"published codes",
         [](server::ClientBounds& bounds) -> server::Allowance& { return bounds.PublishesBeyondTheAddress; }},
    };
    for (const auto& test : cases)
    {
        server::ClientBounds bounds;
        server::Allowance& beyond = test.of(bounds);
        const heap_tally::Tally before = heap_tally::Now();
        for (int i = 0; i < Devices; ++i)
            ASSERT_TRUE(beyond.Take(heap_tally::IdOf("dev", i), 0)) << test.name;
        const heap_tally::Tally full = heap_tally::Now() - before;
        // Two minutes on, every turn is back: as many other devices take one each.
        for (int i = Devices; i < 2 * Devices; ++i)
            ASSERT_TRUE(beyond.Take(heap_tally::IdOf("dev", i), 2 * 60)) << test.name;
        const heap_tally::Tally churned = heap_tally::Now() - before;
        EXPECT_GT(full.bytes, Devices * 50) << test.name << ": the devices were not counted";
        EXPECT_LT(double(churned.bytes), 1.25 * double(full.bytes))
            << test.name << ": the devices whose turns were back were kept";
    }
}

// Devices that a sweep of the tokens' pace forgets before they are idle for their own token are remembered by a few
// bytes each until they are, not by their entries: a crowd as large as the sweep waits for, whose burst is back but
// which asked within the minute, adds a small part of what its entries held, and nothing once the minute is over.
TEST(ClientBoundsHeap, TheDevicesForgottenBeforeTheyAreIdleCostAFewBytesEachForAMinute)
{
    constexpr int Devices = int(server::Allowance::SweptAbove);
    constexpr int64_t Idle = server::ClientBounds::TokensIdleSeconds;
    server::ClientBounds bounds;
    server::Allowance& tokens = bounds.TokensPerDevice;
    const heap_tally::Tally before = heap_tally::Now();
    const auto crowd = [&](int first, int64_t now) {
        for (int i = first; i < first + Devices; ++i)
            ASSERT_NE(tokens.TakeAfterIdle(heap_tally::IdOf("dev", i), now), server::Allowance::Turn::Refused);
    };
    crowd(0, 0);
    const heap_tally::Tally full = heap_tally::Now() - before;
    // Half a minute on, the first crowd's pace is back, but none of it is idle: a second crowd sweeps it away.
    crowd(Devices, Idle / 2);
    const heap_tally::Tally swept = heap_tally::Now() - before;
    // Past the minute of both, a third sweeps the second, and what the first left is dropped.
    crowd(2 * Devices, 2 * Idle);
    const heap_tally::Tally later = heap_tally::Now() - before;
    EXPECT_GT(full.bytes, Devices * 50) << "the devices were not counted";
    EXPECT_LT(double(swept.bytes - full.bytes), 0.25 * double(full.bytes))
        << "the devices forgotten before they were idle cost as much as their entries";
    EXPECT_LT(double(later.bytes), 1.05 * double(full.bytes)) << "the devices idle by now were still remembered";
}

} // namespace client_bounds_heap_test
