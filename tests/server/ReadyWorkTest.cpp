#include "server/core/ReadyWork.h"
#include "engine/platform/TextFormat.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace
{

using server::ReadyWork;

std::shared_ptr<ReadyWork::Standing> StandingOf(const char* address, bool isKnown)
{
    auto standing = std::make_shared<ReadyWork::Standing>();
    standing->party = server::Party::Of(boost::asio::ip::make_address(address));
    standing->isKnown = isKnown;
    return standing;
}

// A step of each of a hundred crowded networks' newcomers, which says "crowd" when it runs.
void PostACrowd(ReadyWork& work, std::vector<std::string>& order)
{
    for (int n = 0; n < 100; ++n)
    {
        const std::string address = engine::Format("127.1.{}.1", n);
        auto strand = boost::asio::make_strand(work.ExecutorFor(StandingOf(address.c_str(), false)));
        boost::asio::post(strand, [&order] { order.push_back("crowd"); });
    }
}

} // namespace

// On one thread, a known client's step posted behind a crowd's hundred runs after at most the one turn already on
// its way, and the crowd's run in their networks' turns; every step runs, on its strand one at a time.
TEST(ReadyWork, AKnownClientsStepGoesAheadOfACrowdsNewcomers)
{
    boost::asio::io_context context(1);
    ReadyWork work(context, 1);
    std::vector<std::string> order;
    for (int n = 0; n < 100; ++n)
    {
        const std::string address = n % 2 ? "127.1.0.1" : "127.2.0.1";
        auto strand = boost::asio::make_strand(work.ExecutorFor(StandingOf(address.c_str(), false)));
        boost::asio::post(strand, [&order, address] { order.push_back(address); });
    }
    auto known = boost::asio::make_strand(work.ExecutorFor(StandingOf("127.3.0.1", true)));
    boost::asio::post(known, [&order] { order.push_back("known"); });
    boost::asio::post(known, [&order] { order.push_back("known again"); });
    context.run();
    ASSERT_EQ(order.size(), 102u);
    const auto at = std::ranges::find(order, "known") - order.begin();
    EXPECT_LE(at, 1) << "a known step behind the crowd";
    EXPECT_EQ(order[at + 1], "known again");
    // The two networks of the crowd take turns.
    EXPECT_NE(order[at + 2], order[at + 3]);
}

// Known work that never lets up still leaves a newcomer's step its turn, after a few of the known.
TEST(ReadyWork, KnownWorkThatNeverLetsUpLeavesANewcomerItsTurn)
{
    boost::asio::io_context context(1);
    ReadyWork work(context, 1);
    auto known = StandingOf("127.3.0.1", true);
    int knownRun = 0;
    int knownBeforeNewcomer = -1;
    std::function<void()> busy = [&] {
        ++knownRun;
        if (knownRun < 1000)
            work.Post(*known, busy);
    };
    work.Post(*known, busy);
    work.Post(*StandingOf("127.2.0.1", false), [&] { knownBeforeNewcomer = knownRun; });
    context.run();
    EXPECT_GE(knownBeforeNewcomer, 0) << "the newcomer never ran";
    EXPECT_LE(knownBeforeNewcomer, 32);
}

// A step that throws loses only itself: the turn goes on to the next step, so that the threads never run out of turns.
TEST(ReadyWork, AStepThatThrowsLeavesTheOthersTheirTurns)
{
    boost::asio::io_context context(1);
    ReadyWork work(context, 1);
    int ran = 0;
    auto strand = boost::asio::make_strand(work.ExecutorFor(StandingOf("127.1.0.1", false)));
    boost::asio::post(strand, [] { throw std::runtime_error("broken"); });
    for (int n = 0; n < 3; ++n)
        boost::asio::post(strand, [&ran] { ++ran; });
    EXPECT_THROW(context.run(), std::runtime_error);
    context.restart();
    context.run();
    EXPECT_EQ(ran, 3);
}

// Dispatched on a network thread, a served client's step runs at once, as on the I/O context's own executor; a known
// newcomer's and a crowded network's newcomer's wait for their turns, in that order.
TEST(ReadyWork, OnlyAServedClientsStepRunsAtOnceWhenDispatched)
{
    boost::asio::io_context context(1);
    ReadyWork work(context, 1);
    auto served = StandingOf("127.3.0.1", true);
    served->isServed = true;
    auto servedStrand = boost::asio::make_strand(work.ExecutorFor(served));
    auto known = boost::asio::make_strand(work.ExecutorFor(StandingOf("127.2.0.1", true)));
    auto newcomer = boost::asio::make_strand(work.ExecutorFor(StandingOf("127.1.0.1", false)));
    std::vector<std::string> order;
    boost::asio::post(context, [&] {
        boost::asio::dispatch(newcomer, [&order] { order.push_back("newcomer"); });
        boost::asio::dispatch(known, [&order] { order.push_back("known"); });
        boost::asio::dispatch(servedStrand, [&order] { order.push_back("served"); });
        order.push_back("dispatched");
    });
    context.run();
    EXPECT_EQ(order, (std::vector<std::string>{"served", "dispatched", "known", "newcomer"}));
}

// A served client's posted step takes no turn of the lines, as on the I/O context's own executor: it runs while the one
// turn is held by a step that waits, and a known client's step posted beside it waits for that turn.
TEST(ReadyWork, AServedClientsPostedStepTakesNoTurn)
{
    boost::asio::io_context context(2);
    ReadyWork work(context, 1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> isServedRun = false;
    std::atomic<bool> isKnownRun = false;
    boost::asio::post(boost::asio::make_strand(work.ExecutorFor(StandingOf("127.1.0.1", true))),
                      [released] { released.wait(); });
    auto served = StandingOf("127.3.0.1", true);
    served->isServed = true;
    boost::asio::post(boost::asio::make_strand(work.ExecutorFor(served)), [&isServedRun] { isServedRun = true; });
    boost::asio::post(boost::asio::make_strand(work.ExecutorFor(StandingOf("127.2.0.1", true))),
                      [&isKnownRun] { isKnownRun = true; });
    {
        std::vector<std::jthread> threads;
        for (int n = 0; n < 2; ++n)
            threads.emplace_back([&context] { context.run(); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!isServedRun && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(isServedRun);
        EXPECT_FALSE(isKnownRun);
        release.set_value();
    }
    EXPECT_TRUE(isKnownRun);
}

// A newcomer given up by the server is hurried: the step it has waiting behind a crowd's in the newcomers' line runs
// after at most the one turn already on its way, and what it posts after takes no turn; the crowd's steps all still
// run, and its own only once.
TEST(ReadyWork, AHurriedNewcomersWaitingStepGoesAheadOfTheCrowdOnce)
{
    boost::asio::io_context context(1);
    ReadyWork work(context, 1);
    std::vector<std::string> order;
    PostACrowd(work, order);
    auto given = StandingOf("127.2.0.1", false);
    auto strand = boost::asio::make_strand(work.ExecutorFor(given));
    boost::asio::post(strand, [&order] { order.push_back("given up"); });
    work.Hurry(*given);
    boost::asio::post(strand, [&order] { order.push_back("closed"); });
    context.run();
    ASSERT_EQ(order.size(), 102u);
    EXPECT_EQ(std::ranges::count(order, "given up"), 1);
    const auto at = std::ranges::find(order, "given up") - order.begin();
    EXPECT_LE(at, 1) << "behind the crowd's " << at;
    // Behind the turn that ran the crowd's next step at most.
    EXPECT_LE(std::ranges::find(order, "closed") - order.begin(), 3);
}

// A connection's executor that looked at its standing just before the server hurried it, on another thread, posts its
// step to the lines after the hurry has taken out what waited there: that step takes no turn either.
TEST(ReadyWork, AStepPostedAsItsNewcomerIsHurriedTakesNoTurn)
{
    boost::asio::io_context context(1);
    ReadyWork work(context, 1);
    std::vector<std::string> order;
    PostACrowd(work, order);
    auto given = StandingOf("127.2.0.1", false);
    work.Hurry(*given);
    work.Post(*given, [&order] { order.push_back("given up"); });
    context.run();
    ASSERT_EQ(order.size(), 101u);
    EXPECT_LE(std::ranges::find(order, "given up") - order.begin(), 1) << "it waited behind the crowd";
}

// Steps posted from several threads at once, to known clients and newcomers alike, all run, also once the posting
// stops: a turn that finds the line it looks at empty, another turn having taken the step it was counted for, runs
// the one that waits in the other line rather than leaving it there with no turn to come.
TEST(ReadyWork, EveryStepPostedAmongManyThreadsRunsOnceThePostingStops)
{
    using namespace std::chrono_literals;
    constexpr int Threads = 4;
    boost::asio::io_context context(Threads);
    ReadyWork work(context, Threads);
    auto guard = boost::asio::make_work_guard(context);
    std::vector<std::jthread> serving;
    for (int i = 0; i < Threads; ++i)
        serving.emplace_back([&context] { context.run(); });
    const std::vector<std::shared_ptr<ReadyWork::Standing>> standings = {
        StandingOf("127.1.0.1", true), StandingOf("127.2.0.1", true), StandingOf("127.3.0.1", true),
        StandingOf("127.4.0.1", false)};
    std::atomic<int> ran = 0;
    int posted = 0;
    int stranded = 0;
    const auto started = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - started < 2s && stranded == 0)
    {
        // A short burst from each poster, then a wait for the lines to empty.
        constexpr int Burst = 64;
        {
            std::vector<std::jthread> posters;
            for (int p = 0; p < Threads; ++p)
                posters.emplace_back([&, p] {
                    // Mostly known work, a newcomer's now and then, each alone in the lines for a moment.
                    for (int i = 0; i < Burst; ++i)
                    {
                        const auto& standing =
                            standings[i % 16 == p ? standings.size() - 1 : p % (standings.size() - 1)];
                        boost::asio::post(work.ExecutorFor(standing), [&ran] { ++ran; });
                        std::this_thread::yield();
                    }
                });
        }
        posted += Threads * Burst;
        const auto burst = std::chrono::steady_clock::now();
        while (ran < posted && std::chrono::steady_clock::now() - burst < 1s)
            std::this_thread::yield();
        stranded = posted - ran;
    }
    guard.reset();
    context.stop();
    serving.clear();
    EXPECT_EQ(stranded, 0) << "of " << posted << " steps posted, some were left in their lines";
}
