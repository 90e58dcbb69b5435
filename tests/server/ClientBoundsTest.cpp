#include "server/core/ClientBounds.h"

#include <gtest/gtest.h>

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
