#include "heap/HeapTally.h"
#include "heap/OwnNetworks.h"
#include "server/core/FairQueue.h"

#include <gtest/gtest.h>

namespace fair_queue_heap_test
{

// The network threads post nearly every step for a party that has nothing else waiting, and take it at once, all under
// the one lock of their ready work: a step takes no block from the heap there once as many parties have come and gone
// as the queue keeps spares for, so that a storm of newcomers from many networks holds that lock for little. Counted
// over steps of parties each in a network of its own, some with several steps waiting at once; before the spares, a
// step took some 17 blocks of an IPv4 party and 25 of an IPv6 one with a player. A leaf's line of jobs may take a block
// now and then as it moves through its room.
TEST(FairQueueHeap, StepsOfPartiesThatComeAndGoTakeNoBlocksOnceWarm)
{
    for (const bool isIPv6 : {false, true})
    {
        std::vector<server::Party> parties;
        for (int i = 0; i < 1024; ++i)
            parties.push_back(heap_tally::InItsOwnNetwork(i, isIPv6, i % 2 == 0));
        server::FairQueue queue(0);
        int ran = 0;
        const auto run = [&](int from, int count) {
            for (int i = from; i < from + count; ++i)
            {
                const int steps = 1 + i % 3;
                for (int s = 0; s < steps; ++s)
                    queue.Post(parties[static_cast<size_t>(i) % parties.size()], [&ran] { ++ran; });
                while (queue.RunNext())
                {
                }
            }
        };
        run(0, 512);
        const heap_tally::Tally before = heap_tally::Now();
        const int ranBefore = ran;
        run(512, 4096);
        const heap_tally::Tally after = heap_tally::Now() - before;
        const int steps = ran - ranBefore;
        ASSERT_GT(steps, 4096);
        EXPECT_LE(static_cast<double>(after.taken) / steps, 0.1) << (isIPv6 ? "IPv6" : "IPv4");
    }
}

} // namespace fair_queue_heap_test
