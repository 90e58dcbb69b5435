#include "server/core/ClientBounds.h"

#include "engine/platform/TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// Four requests hash at once and four more wait for a turn; one beyond them is told at once that the server is busy,
// and each slot that is left goes to one that waits.
TEST(HashingSlots, FourHashAtOnceFourWaitAndTheRestAreRefusedAtOnce)
{
    using Slots = server::HashingSlots;
    using Clock = std::chrono::steady_clock;
    Slots slots;
    for (int i = 0; i < Slots::Slots; ++i)
        ASSERT_TRUE(slots.Enter()) << i;

    std::atomic<int> entered = 0;
    std::vector<std::jthread> waiters;
    for (int i = 0; i < Slots::Waiters; ++i)
        waiters.emplace_back([&] { entered += slots.Enter(); });
    // Time for the waiters to queue up: one that had not would itself wait, and be refused only after the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto asked = Clock::now();
    EXPECT_FALSE(slots.Enter());
    EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(Slots::WaitMilliseconds / 2));
    EXPECT_EQ(entered, 0);

    slots.Leave();
    const auto gotOne = [&](int count) {
        for (const auto start = Clock::now(); Clock::now() - start < std::chrono::seconds(1);)
        {
            if (entered >= count)
                return true;
            std::this_thread::yield();
        }
        return false;
    };
    EXPECT_TRUE(gotOne(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(entered, 1);
    for (int i = 1; i < Slots::Waiters; ++i)
        slots.Leave();
    waiters.clear();
    EXPECT_EQ(entered, Slots::Waiters);
}

// What all clients make in a while is shared by the parties' fair shares: a network that made the whole pool's worth is
// refused more, a newcomer from elsewhere takes the place of its oldest, and places come back once the while is over.
TEST(GrowthPool, AFullPoolRefusesTheHeaviestNetworkAndAdmitsANewcomer)
{
    const auto party = [](const char* address) { return server::Party::Of(boost::asio::ip::make_address(address)); };
    constexpr int64_t Window = 60;
    server::GrowthPool pool(4, Window);
    // Addresses in one /24 are one party at its level.
    for (const char* address : {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"})
        EXPECT_TRUE(pool.Admit(party(address), 100)) << address;
    EXPECT_FALSE(pool.Admit(party("10.0.0.5"), 101));
    EXPECT_TRUE(pool.Admit(party("10.9.0.1"), 102));
    EXPECT_TRUE(pool.Admit(party("10.8.0.1"), 102));
    EXPECT_FALSE(pool.Admit(party("10.0.0.1"), 103));
    // The first places were taken at 100; the newcomers' at 102.
    EXPECT_TRUE(pool.Admit(party("10.0.0.1"), 100 + Window));
    EXPECT_TRUE(pool.Admit(party("10.0.0.2"), 100 + Window));
    EXPECT_FALSE(pool.Admit(party("10.0.0.3"), 100 + Window));
}

// A pool of two spans admits only what both have room for, and what the minute refuses holds no place of the hour and
// gives none of it away, even where the hour would have given the heaviest party's place to the refused newcomer.
TEST(GrowthPool, ARefusalByOneSpanHoldsNoPlaceOfTheOther)
{
    const auto party = [](const char* address) { return server::Party::Of(boost::asio::ip::make_address(address)); };
    server::GrowthPool pool({{.Places = 2, .Seconds = 60}, {.Places = 6, .Seconds = 3600}});
    for (int64_t minute = 0; minute < 3; ++minute)
    {
        EXPECT_TRUE(pool.Admit(party("10.0.0.1"), 100 + 60 * minute)) << minute;
        EXPECT_TRUE(pool.Admit(party("10.0.0.2"), 100 + 60 * minute)) << minute;
        for (int again = 0; again < 5; ++again)
            EXPECT_FALSE(pool.Admit(party("10.0.0.3"), 101 + 60 * minute)) << minute;
    }
    EXPECT_EQ(pool.Remembered(), 6u);
    // The hour is full now, whatever the minute has.
    EXPECT_FALSE(pool.Admit(party("10.0.0.1"), 100 + 60 * 3));
}

// However many networks take turns in a full pool, it remembers no more places than it has: a place given to a newcomer
// is forgotten at once, while the fair share still decides who has one.
TEST(GrowthPool, RemembersNoMorePlacesThanItHasFromAnySpreadOfNetworks)
{
    using boost::asio::ip::make_address;
    constexpr int Size = 500;
    constexpr int64_t Window = 60 * 60;
    server::GrowthPool pool(Size, Window);
    size_t mostRemembered = 0;
    const auto admit = [&](const std::string& address, int64_t now) {
        const bool admitted = pool.Admit(server::Party::Of(make_address(address)), now);
        mostRemembered = std::max(mostRemembered, pool.Remembered());
        return admitted;
    };
    // One network fills the pool; then thousands of loopback /24s and IPv6 /56s of many /48s come in turn. Each
    // newcomer takes the crowd's oldest place until the crowd holds no more than one of them.
    for (int i = 0; i < Size; ++i)
        ASSERT_TRUE(admit("127.0.0." + std::to_string(i % 250 + 1), 100 + i));
    int admitted = 0;
    for (int i = 0; i < 3'000; ++i)
    {
        admitted += admit("127." + std::to_string(1 + i / 256) + "." + std::to_string(i % 256) + ".9", 1'000);
        admitted += admit(engine::Format("2001:db8:{:x}:{:x}00::1", i / 16, i % 16), 1'000);
    }
    // At least one place each from the crowd's, a /48 of many /56s weighing as one network.
    EXPECT_GE(admitted, Size - 1);
    EXPECT_LT(admitted, 2 * Size);
    EXPECT_EQ(mostRemembered, size_t{Size});

    // The crowd's last place, its newest, lapses with its window and goes to a stranger; the newcomers' remain.
    EXPECT_TRUE(admit("2001:db8:ffff::1", 100 + Size - 1 + Window));
    EXPECT_EQ(pool.Remembered(), size_t{Size});
}
