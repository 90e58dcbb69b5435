#include "server/core/FairQueue.h"
#include "engine/platform/TextFormat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace
{

// The order in which one worker, busy when they are posted, runs jobs of these addresses; or a thread of the caller's
// that runs them after they are all posted.
std::vector<std::string> OrderOf(const std::vector<std::string>& addresses, bool byCallersThread = false)
{
    std::vector<std::string> order;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        server::FairQueue queue(byCallersThread ? 0 : 1);
        if (!byCallersThread)
            queue.Post(server::Party::Of(boost::asio::ip::make_address("127.5.0.250")),
                       [released] { released.wait(); });
        for (const std::string& address : addresses)
            queue.Post(server::Party::Of(boost::asio::ip::make_address(address)),
                       [&order, address] { order.push_back(address); });
        release.set_value();
        while (queue.RunNext())
        {
        }
    }
    return order;
}

} // namespace

// A party that keeps many jobs waiting delays its own: a newcomer's job runs next, the group served longest ago first,
// and many /64s of one /56 are one group beside a stranger; within a party jobs keep their order.
TEST(FairQueue, TheNextJobIsTheLightestGroups)
{
    for (const bool byCallersThread : {false, true})
    {
        EXPECT_EQ(OrderOf({"127.0.0.1", "127.0.0.1", "127.0.0.2", "127.1.0.1", "2001:db8::1"}, byCallersThread),
                  (std::vector<std::string>{"127.0.0.1", "127.1.0.1", "2001:db8::1", "127.0.0.2", "127.0.0.1"}));
        EXPECT_EQ(OrderOf({"2001:db8:1:1::1", "2001:db8:1:2::1", "2001:db8:1:3::1", "2001:db8:2::1"}, byCallersThread),
                  (std::vector<std::string>{"2001:db8:1:1::1", "2001:db8:2::1", "2001:db8:1:2::1", "2001:db8:1:3::1"}));
    }
}

// A party that holds more workers than another waits behind it for the next one, even when the other was served more
// lately, and every job runs before the queue ends.
TEST(FairQueue, BusyWorkersCountAgainstTheirParty)
{
    std::promise<void> held, otherHeld;
    std::shared_future<void> released = held.get_future().share();
    std::shared_future<void> otherReleased = otherHeld.get_future().share();
    std::vector<std::string> order;
    std::mutex ordered;
    const auto note = [&](const char* who) {
        std::lock_guard lock(ordered);
        order.push_back(who);
    };
    const auto of = [](const char* address) { return server::Party::Of(boost::asio::ip::make_address(address)); };
    {
        server::FairQueue queue(4);
        // Each held job is running before the next is posted, so that they are served in this order.
        const auto hold = [&](const char* address, std::shared_future<void> until) {
            std::promise<void> started;
            queue.Post(of(address), [&started, until] {
                started.set_value();
                until.wait();
            });
            started.get_future().wait();
        };
        hold("127.0.0.1", released);
        hold("127.0.0.2", released);
        hold("127.1.0.1", released);
        hold("127.2.0.1", otherReleased);
        queue.Post(of("127.0.0.1"), [&] { note("heavy"); });
        queue.Post(of("127.1.0.1"), [&] { note("stranger"); });
        otherHeld.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        held.set_value();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"stranger", "heavy"}));
}

// A group or party made from what a forgotten one left starts afresh, as one new to the line that came when it was
// made: its job goes after those of groups served before it came, the one served as it came among them, whenever the
// forgotten one was served.
TEST(FairQueue, ANewcomerMadeFromAForgottenPartysNodesTakesItsTurnFromWhenItCame)
{
    const auto of = [](const char* address) { return server::Party::Of(boost::asio::ip::make_address(address)); };
    std::vector<std::string> order;
    server::FairQueue queue(0);
    queue.Post(of("127.1.0.1"), [&] { order.push_back("stayer"); });
    queue.Post(of("127.1.0.1"), [&] { order.push_back("stayer"); });
    queue.Post(of("127.2.0.1"), [&] { order.push_back("gone"); });
    queue.Post(of("127.4.0.1"), [&] { order.push_back("later"); });
    queue.Post(of("127.4.0.1"), [&] { order.push_back("later"); });
    ASSERT_TRUE(queue.RunNext());
    // Served after the stayer, and then forgotten with nothing left waiting; then the later one is served.
    ASSERT_TRUE(queue.RunNext());
    ASSERT_TRUE(queue.RunNext());
    queue.Post(of("127.3.0.1"), [&] { order.push_back("newcomer"); });
    while (queue.RunNext())
    {
    }
    EXPECT_EQ(order, (std::vector<std::string>{"stayer", "gone", "later", "stayer", "later", "newcomer"}));
}

// A group whose next job is posted while its last one still runs, as a connection's next step is while its network
// thread runs the step before, waits for no more jobs than the groups waiting then had: a steady stream of groups new
// to the line, each with a job, comes after it. Counted as never served, every newcomer went ahead of it, and it waited
// for as long as they kept coming.
TEST(FairQueue, AGroupServedLatelyWaitsForNoNewcomerThatCameAfterIt)
{
    const auto of = [](int network) {
        return server::Party::Of(
            boost::asio::ip::make_address(engine::Format("127.{}.{}.1", 1 + network / 256, network % 256)));
    };
    server::FairQueue queue(0);
    constexpr int Waiting = 10;
    int newcomersRun = 0;
    int ranBefore = -1;
    const server::Party served = server::Party::Of(boost::asio::ip::make_address("127.0.0.1"));
    // Another network thread takes the next job while the first still runs, once it has posted its next.
    queue.Post(served, [&] {
        queue.Post(served, [&] { ranBefore = newcomersRun; });
        ASSERT_TRUE(queue.RunNext());
    });
    int newcomers = 0;
    for (; newcomers < Waiting; ++newcomers)
        queue.Post(of(newcomers), [&] { ++newcomersRun; });
    for (int turn = 0; turn < 1000 && ranBefore < 0; ++turn)
    {
        queue.Post(of(newcomers++), [&] { ++newcomersRun; });
        ASSERT_TRUE(queue.RunNext());
    }
    ASSERT_GE(ranBefore, 0) << "the group's next job never ran while newcomers came";
    // Those waiting as it came, and the one posted with them.
    EXPECT_LE(ranBefore, Waiting + 1);
}

// Threads that run the jobs themselves take the queue's lock once a job, to take it, and none to post it or to find the
// queue empty: a job posted, and one they ran, wait to be counted at the lock's next taking rather than under their
// own.
TEST(FairQueue, JobsRunByTheCallersThreadTakeTheLockOnceAJob)
{
    server::FairQueue queue(0);
    int ran = 0;
    const std::uint64_t before = queue.LockTakings();
    constexpr int Steps = 300;
    for (int n = 0; n < Steps; ++n)
    {
        queue.Post(server::Party::Of(boost::asio::ip::make_address(engine::Format("127.{}.0.1", n % 30))),
                   [&ran] { ++ran; });
        ASSERT_TRUE(queue.RunNext());
        EXPECT_FALSE(queue.RunNext());
    }
    EXPECT_EQ(ran, Steps);
    EXPECT_LE(queue.LockTakings() - before, static_cast<std::uint64_t>(Steps));
}

// A job counted done without the lock is counted before the next choice all the same, however many threads finish
// jobs of one party at once: after a crowd of threads, of two parties with jobs waiting the one served longest ago goes
// first, and not the one that ran fewer, as lost counts would leave it.
TEST(FairQueue, JobsFinishedWithoutTheLockAreCountedBeforeTheNextChoice)
{
    const auto of = [](const char* address) { return server::Party::Of(boost::asio::ip::make_address(address)); };
    server::FairQueue queue(0);
    {
        const std::vector<server::Party> parties{of("127.0.0.1"), of("127.0.0.2"), of("127.1.0.1")};
        std::atomic<int> ran = 0;
        std::vector<std::jthread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                for (int n = 0; n < 5000; ++n)
                {
                    queue.Post(parties[static_cast<size_t>(n + t) % parties.size()], [&ran] { ++ran; });
                    queue.RunNext();
                }
            });
        threads.clear();
        while (queue.RunNext())
        {
        }
        ASSERT_EQ(ran, 20000);
    }
    std::vector<std::string> order;
    const auto post = [&](const char* address) {
        queue.Post(of(address), [&order, address] { order.push_back(address); });
    };
    post("127.0.0.1");
    post("127.0.0.1");
    post("127.1.0.1");
    post("127.1.0.1");
    // Neither runs anything: they take turns, the one served longer ago first. A count left running puts its party
    // behind the other every time.
    while (queue.RunNext())
    {
    }
    EXPECT_EQ(order, (std::vector<std::string>{"127.0.0.1", "127.1.0.1", "127.0.0.1", "127.1.0.1"}));
}
