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

} // namespace client_bounds_heap_test
