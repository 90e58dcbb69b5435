#include "heap/HeapTally.h"
#include "heap/OwnNetworks.h"
#include "server/core/ClientBounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace growth_pool_heap_test
{

// A minute's pool of `places` holds no more than `line` bytes beyond what was held before it was made, and nothing
// once it is gone: full, each place taken at once by a party of `partyOf` of its own; churned, once the minute has
// passed and as many others have each taken a lapsed place; and refused, once parties of ten times as many networks as
// it has places have asked twice each, which it refuses but for the tenth that it gives.
template <typename PartyOf>
void ExpectAMinuteWithinItsLine(size_t places, const PartyOf& partyOf, int64_t line)
{
    const heap_tally::Tally before = heap_tally::Now();
    heap_tally::Tally full;
    heap_tally::Tally churned;
    heap_tally::Tally refused;
    {
        server::GrowthPool pool({server::ClientBounds::AMinuteOf(places)});
        size_t admitted = 0;
        for (int i = 0; i < int(places); ++i)
            admitted += pool.Admit(partyOf(i), 0);
        EXPECT_EQ(admitted, places) << "the pool was not filled";
        full = heap_tally::Now() - before;
        admitted = 0;
        for (int i = int(places); i < int(2 * places); ++i)
            admitted += pool.Admit(partyOf(i), 61);
        EXPECT_EQ(admitted, places);
        churned = heap_tally::Now() - before;
        EXPECT_EQ(pool.Remembered(), places);
        size_t given = 0;
        for (int i = int(2 * places); i < int(12 * places); ++i)
            for (int again = 0; again < 2; ++again)
                given += pool.Admit(partyOf(i), 62);
        EXPECT_EQ(given, server::ClientBounds::GivenAway(places));
        refused = heap_tally::Now() - before;
    }
    EXPECT_LE(full.bytes, line);
    EXPECT_LE(churned.bytes, line);
    EXPECT_LE(refused.bytes, line);
    EXPECT_EQ((heap_tally::Now() - before).blocks, 0);
    ::testing::Test::RecordProperty("bytes full", std::to_string(full.bytes));
    ::testing::Test::RecordProperty("bytes a place", std::to_string(double(full.bytes) / places));
    ::testing::Test::RecordProperty("bytes churned", std::to_string(churned.bytes));
    ::testing::Test::RecordProperty("bytes refused", std::to_string(refused.bytes));
}

// The party of the `i`th account, named `prefix` and an id of its own, within an IPv6 /64 of a /48 of its own.
auto AccountsInTheirOwnNetworks(std::string prefix)
{
    return [prefix = std::move(prefix)](int i) {
        return heap_tally::InItsOwnNetwork(i, true, false)
            .WithAccount(prefix + "00000000-0000-4000-8000-" + std::to_string(100'000'000'000 + i));
    };
}

// The minute's pool of tokens, full: each place held by a device within an IPv6 /64 of a /48 of its own, the costliest
// party for it to remember, and then again by as many other devices once the minute has passed, each taking a lapsed
// place, and then asked twice each by devices of ten times as many networks as it has places, which it refuses but for
// the tenth that it gives. What it
// holds is the budget's line for it (14 MiB), with the places given beyond the minute's, the networks that took a place
// within two minutes and the table of those it refused, which stays its size however many ask (a map of them took
// 4.3 MiB more from this crowd); the bound is a little above what was measured (12.5 MiB full, 1,093 bytes a place,
// 13.2 MiB churned and 13.5 MiB refused; 11.9 MiB full before the networks were remembered).
TEST(GrowthPoolHeap, TheMinutesTokensFitTheirLine)
{
    constexpr size_t Places = server::ClientBounds::TokensAMinute;
    ExpectAMinuteWithinItsLine(Places, AccountsInTheirOwnNetworks("device:"), 14 << 20);
}

// The minute's pool of new devices, full: each place held by an address within an IPv6 /64 of a /48 of its own, the
// costliest party for it to remember, and then again by as many others once the minute has passed, and then asked twice
// each by ten times as many networks as it has places, which it refuses but for the tenth that it gives. What it holds
// is the budget's line for it (4 MiB), with the networks that took a place within two minutes and the table of those it
// refused, which decide who may be given one beyond the minute's places (a map of the refused took 1.2 MiB more from
// this crowd); the bound is a little above what was measured.
TEST(GrowthPoolHeap, TheMinutesDevicesFitTheirLine)
{
    constexpr size_t Places = server::ClientBounds::DevicesAMinute;
    ExpectAMinuteWithinItsLine(Places, [](int i) { return heap_tally::InItsOwnNetwork(i, true, false); }, 4 << 20);
}

// The minute's pool of new devices, churned by takes that are given back: a crowd of as many networks as the minute has
// places, each an IPv6 /64 of a /48 of its own, asks 3,000 times a second for two minutes, and each place it is given
// is given back, as a full file of devices refuses every one. A place given back is forgotten with its network, so the
// pool holds no more than it does for the minute's places (the devices' line, 4 MiB); remembered for two minutes, the
// given-back takes held 6.1 MB.
TEST(GrowthPoolHeap, TheMinutesDevicesGivenBackFitTheirLine)
{
    constexpr size_t Places = server::ClientBounds::DevicesAMinute;
    std::vector<server::Party> crowd;
    for (int i = 0; i < int(Places); ++i)
        crowd.push_back(heap_tally::InItsOwnNetwork(i, true, false));
    const heap_tally::Tally before = heap_tally::Now();
    heap_tally::Tally churned;
    {
        server::GrowthPool pool({server::ClientBounds::AMinuteOf(Places)});
        size_t given = 0;
        for (int second = 0; second < 120; ++second)
            for (int i = 0; i < 3'000; ++i)
                if (const uint64_t place = pool.Take(crowd[i % Places], 100 + second))
                {
                    ++given;
                    pool.GiveBack(place);
                }
        EXPECT_EQ(given, 120u * 3'000);
        EXPECT_EQ(pool.Remembered(), 0u);
        churned = heap_tally::Now() - before;
    }
    EXPECT_LE(churned.bytes, 4 << 20);
    EXPECT_EQ((heap_tally::Now() - before).blocks, 0);
    RecordProperty("bytes churned", std::to_string(churned.bytes));
}

// The minute's orders of all players, full: each place held by a player within an IPv6 /64 of a /48 of its own, then
// by as many others once the minute has passed, and then asked twice each by players of ten times as many networks,
// which it refuses but for the tenth that it gives. What it holds is the budget's line for it (2 MiB), with the
// networks that took a place within two minutes and the table of those it refused, of its least size; the bound is a
// little above what was measured.
TEST(GrowthPoolHeap, TheMinutesOrdersFitTheirLine)
{
    constexpr size_t Places = server::ClientBounds::OrdersAMinute;
    ExpectAMinuteWithinItsLine(Places, AccountsInTheirOwnNetworks(""), 2 << 20);
}

// The hour's and the minute's pools of new players, full: each of the hour's places held by an address within an IPv6
// /64 of a /48 of its own, the minute's worth each minute, and then again by as many others as the first hour's
// places lapse, one of whom the minute then refuses. What they hold is the budget's line for them (17 MiB), with the
// places given beyond the minute's, the networks that took a place of the minute within two minutes and the table of
// those it refused, of the devices' size (below); the bound is a little above what was measured.
TEST(GrowthPoolHeap, TheHoursPlayersFitTheirLine)
{
    const std::vector<server::GrowthPool::Span> spans =
        server::ClientBounds::SpansOf(server::ClientBounds::NewAccountsAnHour);
    const int hour = int(spans.back().Places);
    const int minute = int(spans.front().Places);
    const heap_tally::Tally before = heap_tally::Now();
    heap_tally::Tally full;
    heap_tally::Tally churned;
    {
        server::GrowthPool pool(spans);
        for (int i = 0; i < hour; ++i)
            ASSERT_TRUE(pool.Admit(heap_tally::InItsOwnNetwork(i, true, false), 60 * (i / minute)));
        full = heap_tally::Now() - before;
        size_t admitted = 0;
        for (int i = hour; i < 2 * hour; ++i)
            admitted += pool.Admit(heap_tally::InItsOwnNetwork(i, true, false), 3600 + 60 * ((i - hour) / minute));
        EXPECT_EQ(admitted, size_t(hour));
        EXPECT_EQ(pool.Remembered(), size_t(hour));
        // The minute's table of refused networks is made whole at its first refusal: here the last network's again.
        const int last = 2 * hour - 1;
        EXPECT_FALSE(pool.Admit(heap_tally::InItsOwnNetwork(last, true, false), 3600 + 60 * ((last - hour) / minute)));
        churned = heap_tally::Now() - before;
    }
    EXPECT_LE(full.bytes, 17 << 20);
    EXPECT_LE(churned.bytes, 17 << 20);
    EXPECT_EQ((heap_tally::Now() - before).blocks, 0);
    RecordProperty("bytes full", std::to_string(full.bytes));
    RecordProperty("bytes churned", std::to_string(churned.bytes));
}

} // namespace growth_pool_heap_test
