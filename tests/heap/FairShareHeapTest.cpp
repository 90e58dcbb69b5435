#include "heap/HeapTally.h"
#include "heap/OwnNetworks.h"
#include "server/core/FairShare.h"

#include <gtest/gtest.h>

#include <string>

namespace fair_share_heap_test
{
using server::FairShare;

// A place in a pool that strangers share costs a block for each group of its party that nobody else brings, one for
// the party's own holdings and one for the place, and no more for the orders that the rule keeps among them. Counted
// over a full pool, each place held by a party in a network of its own, and again once that pool has been churned
// through by as many again, each newcomer taking the place of another network's; the bounds are a little above what
// was measured (IPv4 5 blocks and 518 bytes, IPv6 with a player 10 and 931; 566 and 1,011 while a group and a holding
// each kept a flag that took them past the allocator's smaller block; before the orders were threaded through the
// groups, 12 and 1,085, 24 and 1,939).
TEST(FairShareHeap, APlaceCostsABlockForEachOfItsGroupsAndLittleMore)
{
    struct Case
    {
        const char* name;
        bool isIPv6;
        bool withPlayer;
        double blocks;
        double bytes;
    };
    const int size = 4096;
    for (const Case& test : {Case{"IPv4", false, false, 5.5, 540}, Case{"IPv4 with a player", false, true, 7.5, 760},
                             Case{"IPv6", true, false, 8.5, 770}, Case{"IPv6 with a player", true, true, 10.5, 970}})
    {
        const auto partyOf = [&](int i) { return heap_tally::InItsOwnNetwork(i, test.isIPv6, test.withPlayer); };
        const heap_tally::Tally before = heap_tally::Now();
        heap_tally::Tally full;
        heap_tally::Tally churned;
        {
            FairShare pool(size);
            const auto now = FairShare::Clock::now();
            for (int i = 0; i < size; ++i)
                pool.Admit(partyOf(i), static_cast<std::uint64_t>(i) + 1, now);
            full = heap_tally::Now() - before;
            for (int i = size; i < 2 * size; ++i)
                pool.Admit(partyOf(i), static_cast<std::uint64_t>(i) + 1, now);
            churned = heap_tally::Now() - before;
        }
        const heap_tally::Tally left = heap_tally::Now() - before;
        RecordProperty(std::string(test.name) + " bytes a place", std::to_string(double(full.bytes) / size));
        RecordProperty(std::string(test.name) + " blocks a place", std::to_string(double(full.blocks) / size));
        EXPECT_LE(static_cast<double>(full.blocks) / size, test.blocks) << test.name;
        EXPECT_LE(static_cast<double>(full.bytes) / size, test.bytes) << test.name;
        EXPECT_LE(static_cast<double>(churned.bytes) / size, test.bytes) << test.name << ", churned";
        EXPECT_EQ(left.blocks, 0) << test.name << ": the pool left blocks behind";
    }
}

} // namespace fair_share_heap_test
