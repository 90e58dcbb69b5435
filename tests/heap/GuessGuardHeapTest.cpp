#include "heap/HeapTally.h"
#include "heap/OwnNetworks.h"
#include "server/multi/GuessGuard.h"

#include <gtest/gtest.h>

namespace guess_guard_heap_test
{
using server::Party;
using server::multi::GuessGuard;

// What the guard holds for each party it remembers, counted in blocks and bytes taken from the heap (the bytes the
// allocator reports, which under the address sanitizer are those asked for): each party with one wrong number, in a
// memory that they fill, then churned by three times as many, whose forgotten marks linger on their groups. Its
// record of marks, which takes the same whatever it holds, is counted apart.
TEST(GuessGuardHeap, ARememberedPartyCostsAFewBlocksAndAKilobyteOrTwo)
{
    struct Case
    {
        const char* name;
        bool isIPv6;
        bool withPlayer;
        // Bounds a little above what was measured: for each party in the full memory, and for each party ever seen
        // in the churned one (IPv4 9.9 blocks, 1,032 and 479 bytes; IPv6 with a player 20, 1,923 and 707; before the
        // fair share kept its order within its groups, 19 and 39 blocks, 1,637 and 3,055 bytes a party in the full
        // memory of 16,384 parties). A party with a player also holds the player's count of asks, kept while its asks
        // are forgiven, a second or so: two blocks and some 90 bytes (IPv4 with a player 15.9 blocks and 700 bytes a
        // party churned, IPv6 with a player 22.0 and 849).
        double blocks;
        double bytes;
        double churnedBytes;
    };
    const int memory = 2048;
    for (const Case& test :
         {Case{"IPv4", false, false, 11, 1150, 550}, Case{"IPv4 with a player", false, true, 17, 1650, 750},
          Case{"IPv6", true, false, 17, 1650, 700}, Case{"IPv6 with a player", true, true, 23, 2100, 900}})
    {
        // Each figure is taken before anything is expected of it: a failed expectation keeps blocks of its own.
        const heap_tally::Tally before = heap_tally::Now();
        heap_tally::Tally record;
        heap_tally::Tally full;
        heap_tally::Tally churned;
        {
            GuessGuard guard(memory);
            const heap_tally::Tally empty = heap_tally::Now();
            record = empty - before;
            int next = 0;
            const auto guessUpTo = [&](int last) {
                for (; next < last; ++next)
                {
                    const Party party = heap_tally::InItsOwnNetwork(next, test.isIPv6, test.withPlayer);
                    guard.Turn(party);
                    guard.Missed(party);
                    guard.Judged(party);
                }
            };
            guessUpTo(memory);
            full = heap_tally::Now() - empty;
            guessUpTo(4 * memory);
            churned = heap_tally::Now() - empty;
        }
        const heap_tally::Tally left = heap_tally::Now() - before;
        EXPECT_LE(record.bytes, static_cast<std::int64_t>(server::multi::MarkRecord::Bytes()) + (1 << 20)) << test.name;
        EXPECT_LE(static_cast<double>(full.blocks) / memory, test.blocks) << test.name;
        EXPECT_LE(static_cast<double>(full.bytes) / memory, test.bytes) << test.name;
        EXPECT_LE(static_cast<double>(churned.bytes) / (4 * memory), test.churnedBytes) << test.name;
        EXPECT_EQ(left.blocks, 0) << test.name << ": the guard left blocks behind";
    }
}

// The groups that forgotten marked parties leave crowded are bounded apart from the memory: churned by four times as
// many marked parties, each in a network of its own, as that bound, the guard holds what it held after twice as many.
TEST(GuessGuardHeap, TheGroupsLeftCrowdedByForgottenMarksAreBounded)
{
    const int memory = 256;
    const int bound = static_cast<int>(GuessGuard::MostLingering);
    GuessGuard guard(memory);
    const heap_tally::Tally empty = heap_tally::Now();
    int next = 0;
    const auto guessUpTo = [&](int last) {
        for (; next < last; ++next)
        {
            const Party party = heap_tally::InItsOwnNetwork(next, false, false);
            guard.Turn(party);
            guard.Missed(party);
            guard.Judged(party);
        }
        return heap_tally::Now() - empty;
    };
    const heap_tally::Tally twice = guessUpTo(memory + 2 * bound);
    const heap_tally::Tally fourTimes = guessUpTo(memory + 4 * bound);
    EXPECT_LE(fourTimes.bytes, twice.bytes + twice.bytes / 10)
        << "the lingering groups grew from " << twice.bytes << " to " << fourTimes.bytes << " bytes";
}
} // namespace guess_guard_heap_test
