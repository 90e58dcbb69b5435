#include "server/core/ClientBounds.h"
#include "server/core/HttpServer.h"

#include "engine/platform/TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace
{

// A crowd's parties, each of a network of its own (250 /24s in each /16 from 127.1.0.0 on).
std::vector<server::Party> NetworksOfACrowd(int networks)
{
    std::vector<server::Party> crowd;
    for (int network = 0; network < networks; ++network)
        crowd.push_back(server::PartyOfClient(engine::Format("127.{}.{}.9", 1 + network / 250, network % 250)));
    return crowd;
}

// A crowd's networks asking the hashing for a slot from 32 threads, each thread taking the crowd's networks in turn:
// one let in hashes for `hash`, one told that the server is busy asks again after a refusal's round trip. It asks
// until it is stopped or goes.
class CrowdAsking
{
public:
    static constexpr int Threads = 32;

    CrowdAsking(server::HashingSlots& slots, const std::vector<server::Party>& crowd, std::chrono::milliseconds hash)
    {
        for (int thread = 0; thread < Threads; ++thread)
            _Threads.emplace_back([&, hash, thread] {
                const int networks = static_cast<int>(crowd.size());
                for (int next = thread; _IsGoing; next += Threads)
                {
                    const bool entered = slots.Enter(crowd[next % networks]);
                    ++_Asked;
                    if (entered)
                    {
                        std::this_thread::sleep_for(hash);
                        slots.Leave();
                        ++_Turns;
                    }
                    else
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
    }
    ~CrowdAsking() { Stop(); }

    void Stop()
    {
        _IsGoing = false;
        _Threads.clear();
    }
    int Turns() const { return _Turns; }
    int Asked() const { return _Asked; }
    // Waits until the crowd has had that many more turns, or asked that many more times, however fast the machine runs.
    void WaitForTurns(int turns) const
    {
        for (const int mark = _Turns + turns; _Turns < mark;)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void WaitForAsks(int asks) const
    {
        for (const int mark = _Asked + asks; _Asked < mark;)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

private:
    std::atomic<bool> _IsGoing = true;
    std::atomic<int> _Turns = 0;
    std::atomic<int> _Asked = 0;
    // Last, so that the threads are gone before what they count.
    std::vector<std::jthread> _Threads;
};
} // namespace

// A client idle for the seconds given that uses many turns at the same moment is found idle by one of them only, the
// rest taking their turns as any client's; then it is found idle again once it has been.
TEST(Allowance, OfManyTurnsTakenAtOnceByAnIdleClientOnlyOneFindsItIdle)
{
    using Turn = server::Allowance::Turn;
    constexpr int Threads = 8;
    constexpr int Clients = 2000;
    constexpr int64_t Idle = 60;
    server::Allowance allowance(200, 6, server::Allowance::SweptAbove, Idle);
    std::vector<std::vector<Turn>> turns(Clients, std::vector<Turn>(Threads));
    std::barrier together(Threads);
    {
        std::vector<std::jthread> takers;
        for (int thread = 0; thread < Threads; ++thread)
            takers.emplace_back([&, thread] {
                for (int client = 0; client < Clients; ++client)
                {
                    together.arrive_and_wait();
                    turns[client][thread] = allowance.TakeAfterIdle(std::to_string(client), 1000);
                }
            });
    }
    for (int client = 0; client < Clients; ++client)
    {
        ASSERT_EQ(std::ranges::count(turns[client], Turn::TakenAfterIdle), 1) << client;
        ASSERT_EQ(std::ranges::count(turns[client], Turn::Taken), Threads - 1) << client;
    }
    // Its burst back at 1000 + 8 * 6, and idle a minute after that.
    EXPECT_EQ(allowance.TakeAfterIdle("0", 1000 + Threads * 6 + Idle - 1), Turn::Taken);
    EXPECT_EQ(allowance.TakeAfterIdle("1", 1000 + Threads * 6 + Idle), Turn::TakenAfterIdle);
}

// A crowd large enough to make the map be swept forgets the clients whose burst is back, but a client that used a
// turn within the idle seconds is not found idle for it: it is idle a minute after its burst was back, as though it
// had been kept, and a client never seen is idle at once.
TEST(Allowance, AClientForgottenByASweepIsFoundIdleOnlyWhenItWouldHaveBeen)
{
    using Turn = server::Allowance::Turn;
    constexpr size_t SweptAbove = 100;
    constexpr int64_t Idle = 60;
    server::Allowance allowance(200, 6, SweptAbove, Idle);
    // Each has its burst back at 1006.
    const std::vector<std::string> clients{"asks-again-soon", "asks-again-later", "asks-when-idle"};
    for (const std::string& client : clients)
        ASSERT_EQ(allowance.TakeAfterIdle(client, 1000), Turn::TakenAfterIdle);
    for (size_t i = clients.size(); i < SweptAbove; ++i)
        ASSERT_EQ(allowance.TakeAfterIdle("crowd-" + std::to_string(i), 1000), Turn::TakenAfterIdle);
    // A newcomer sweeps all of them away.
    EXPECT_EQ(allowance.TakeAfterIdle("newcomer", 1030), Turn::TakenAfterIdle);
    EXPECT_EQ(allowance.TakeAfterIdle("asks-again-soon", 1031), Turn::Taken);
    EXPECT_EQ(allowance.TakeAfterIdle("asks-again-later", 1006 + Idle - 1), Turn::Taken);
    EXPECT_EQ(allowance.TakeAfterIdle("asks-when-idle", 1006 + Idle), Turn::TakenAfterIdle);
    EXPECT_EQ(allowance.TakeAfterIdle("never-seen", 1031), Turn::TakenAfterIdle);
}

// A turn given back after it found its client idle, say when the pool it was for was full, leaves the client idle, so
// that its next ask within the minute is judged as idle again; unless the client took another turn meanwhile, which
// shows it was not idle.
TEST(Allowance, ATurnGivenBackAfterItFoundTheClientIdleLeavesItIdle)
{
    using Turn = server::Allowance::Turn;
    constexpr int64_t Idle = 60;
    server::Allowance allowance(200, 6, server::Allowance::SweptAbove, Idle);
    const Turn alone = allowance.TakeAfterIdle("alone", 1000);
    ASSERT_EQ(alone, Turn::TakenAfterIdle);
    allowance.GiveBack("alone", alone, 1000);
    EXPECT_EQ(allowance.TakeAfterIdle("alone", 1001), Turn::TakenAfterIdle);
    EXPECT_EQ(allowance.TakeAfterIdle("alone", 1002), Turn::Taken);

    const Turn first = allowance.TakeAfterIdle("twice", 1000);
    ASSERT_EQ(first, Turn::TakenAfterIdle);
    ASSERT_EQ(allowance.TakeAfterIdle("twice", 1000), Turn::Taken);
    allowance.GiveBack("twice", first, 1000);
    EXPECT_EQ(allowance.TakeAfterIdle("twice", 1001), Turn::Taken);
}

// Four requests hash at once and four more wait for a turn; one beyond them is told at once that the server is busy,
// and each slot that is left goes to one that waits. The counts are the design's, not read from the class: the eight
// together hold at most half the API's 16 workers, however many passwords are tried.
TEST(HashingSlots, FourHashAtOnceFourWaitAndTheRestAreRefusedAtOnce)
{
    using Slots = server::HashingSlots;
    using Clock = std::chrono::steady_clock;
    constexpr int AtOnce = 4;
    constexpr int Waiting = 4;
    EXPECT_LE(AtOnce + Waiting, server::HttpServer::WorkerCount / 2);
    const server::Party party = server::PartyOfClient("127.0.0.1");
    Slots slots;
    for (int i = 0; i < AtOnce; ++i)
        ASSERT_TRUE(slots.Enter(party)) << i;

    std::atomic<int> entered = 0;
    std::vector<std::jthread> waiters;
    for (int i = 0; i < Waiting; ++i)
        waiters.emplace_back([&] { entered += slots.Enter(party); });
    // Time for the waiters to queue up: one that had not would itself wait, and be refused only after the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto asked = Clock::now();
    EXPECT_FALSE(slots.Enter(party));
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
    for (int i = 1; i < Waiting; ++i)
        slots.Leave();
    waiters.clear();
    EXPECT_EQ(entered, Waiting);
}

// A request that waits for a slot waits 2 s at most, holding its worker no longer, and is then told that the server is
// busy.
TEST(HashingSlots, AWaitThatFindsNoSlotEndsAfterTwoSeconds)
{
    using Clock = std::chrono::steady_clock;
    const server::Party party = server::PartyOfClient("127.0.0.1");
    server::HashingSlots slots;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(slots.Enter(party)) << i;
    const auto asked = Clock::now();
    auto waiting = std::async(std::launch::async, [&] { return slots.Enter(party); });
    // Twice the wait, for a loaded machine; a wait that goes on beyond it is ended by a slot let go.
    const bool isOver = waiting.wait_for(std::chrono::seconds(4)) == std::future_status::ready;
    const auto waited = Clock::now() - asked;
    if (!isOver)
        slots.Leave();
    EXPECT_TRUE(isOver) << "still waiting after 4 s";
    EXPECT_FALSE(waiting.get());
    EXPECT_GE(waited, std::chrono::milliseconds(1900));
}

// A crowd of 200 networks that keeps every slot and waiting place taken, each retrying at once when told that the
// server is busy, still lets a player through who tries now and then: its party has had fewer turns lately than any of
// the crowd's, so that it takes the waiting place of the one that has had the most.
TEST(HashingSlots, ACrowdOfNetworksLetsAPlayerWithFewTurnsThrough)
{
    using Slots = server::HashingSlots;
    constexpr int Networks = 200;
    constexpr int Tries = 8;
    const auto hash = std::chrono::milliseconds(2);
    const std::vector<server::Party> networks = NetworksOfACrowd(Networks);
    Slots slots;
    CrowdAsking crowd(slots, networks, hash);
    // The crowd has had some five turns a network before the player comes.
    crowd.WaitForTurns(5 * Networks);
    const server::Party player = server::PartyOfClient("127.200.0.1");
    int judged = 0;
    for (int tryNumber = 0; tryNumber < Tries; ++tryNumber)
    {
        // The player tries once while each network of the crowd has some three turns.
        crowd.WaitForTurns(3 * Networks);
        if (slots.Enter(player))
        {
            ++judged;
            std::this_thread::sleep_for(hash);
            slots.Leave();
        }
    }
    const int turns = crowd.Turns();
    const int busy = crowd.Asked() - turns;
    crowd.Stop();
    EXPECT_GT(busy, 10 * Tries) << "the crowd never kept the line full";
    EXPECT_GE(judged, Tries - 1) << "of " << Tries << " tries while the crowd was told busy " << busy
                                 << " times and had " << turns << " turns";
}

// While four networks hash, a turn each, four that have had no turn wait in the full line: every network holds one,
// more than its share with a newcomer among them. A fifth that holds nothing takes the place of the newest waiting,
// which is told at once that the server is busy, while the one at the head of the line is served first.
TEST(HashingSlots, ALineOfNetworksWithNoTurnsGivesANewcomerTheNewestsPlace)
{
    using Slots = server::HashingSlots;
    Slots slots;
    for (int i = 0; i < Slots::Slots; ++i)
        ASSERT_TRUE(slots.Enter(server::PartyOfClient(engine::Format("127.100.{}.1", i))));
    enum Result
    {
        Waiting,
        Entered,
        Busy
    };
    constexpr int Waiters = Slots::Waiters;
    std::vector<std::atomic<Result>> results(Waiters + 1);
    std::vector<std::jthread> waiters;
    const auto await = [&](int waiter, Result result) {
        for (const auto start = std::chrono::steady_clock::now();
             std::chrono::steady_clock::now() - start < std::chrono::seconds(1);)
        {
            if (results[waiter] == result)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    // The last of them is the newcomer.
    for (int waiter = 0; waiter <= Waiters; ++waiter)
    {
        waiters.emplace_back([&, waiter] {
            const bool entered = slots.Enter(server::PartyOfClient(engine::Format("127.{}.0.9", 1 + waiter)));
            results[waiter] = entered ? Entered : Busy;
        });
        // Time to take its place in the line, in this order.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(await(Waiters - 1, Busy)) << "the newest waiting network gives its place up";
    for (int waiter = 0; waiter < Waiters - 1; ++waiter)
        EXPECT_EQ(results[waiter], Waiting) << waiter;
    EXPECT_EQ(results[Waiters], Waiting) << "the newcomer waits in the line";

    slots.Leave();
    EXPECT_TRUE(await(0, Entered)) << "the head of the line takes the first slot";
    EXPECT_EQ(results[Waiters], Waiting);
    for (int i = 1; i < Slots::Slots; ++i)
        slots.Leave();
    waiters.clear();
    EXPECT_EQ(results[Waiters], Entered);
    for (int i = 0; i < Slots::Slots; ++i)
        slots.Leave();
}

// A turn taken at a free slot weighs as much as one taken after a wait: the network that hashes in all four slots and
// waits in the line gives its waiting place up to a newcomer before the newest of the networks that have had no turn.
TEST(HashingSlots, TurnsTakenAtOnceWeighAgainstTheirNetworkInTheLine)
{
    using Slots = server::HashingSlots;
    Slots slots;
    const auto partyOf = [](int network) { return server::PartyOfClient(engine::Format("127.{}.0.9", network)); };
    for (int i = 0; i < Slots::Slots; ++i)
        ASSERT_TRUE(slots.Enter(partyOf(1)));
    std::vector<std::atomic<int>> results(Slots::Waiters + 1);
    std::vector<std::jthread> waiters;
    // The first waiting is the hashing network's; the last of them is the newcomer.
    for (int waiter = 0; waiter <= Slots::Waiters; ++waiter)
    {
        waiters.emplace_back([&, waiter] { results[waiter] = slots.Enter(partyOf(1 + waiter)) ? 1 : -1; });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (const auto start = std::chrono::steady_clock::now();
         results[0] == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(1);)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(results[0], -1) << "the network that hashes kept its waiting place";
    for (int waiter = 1; waiter <= Slots::Waiters; ++waiter)
        EXPECT_EQ(results[waiter], 0) << waiter;
    for (int i = 0; i < Slots::Slots; ++i)
        slots.Leave();
    waiters.clear();
    for (int waiter = 1; waiter <= Slots::Waiters; ++waiter)
        EXPECT_EQ(results[waiter], 1) << waiter;
    for (int i = 0; i < Slots::Waiters; ++i)
        slots.Leave();
}

// A crowd of 3,000 networks that keeps the line full, each asking again at once when told that the server is busy and
// few of them with a turn yet, lets each player through at its first try: every refusal weighs against the crowd's
// network as a turn would, so that the player takes the place of one that has asked before, and the crowd's networks
// that ask again cannot take it back before the player's turn.
TEST(HashingSlots, ACrowdOfThousandsOfNetworksLetsEachPlayerThroughAtItsFirstTry)
{
    using Slots = server::HashingSlots;
    constexpr int Networks = 3'000;
    constexpr int Players = 8;
    // Slow enough hashing that most of the crowd's networks have had no turn while the players try.
    const auto hash = std::chrono::milliseconds(20);
    const std::vector<server::Party> networks = NetworksOfACrowd(Networks);
    Slots slots;
    CrowdAsking crowd(slots, networks, hash);
    // Every network of the crowd has asked twice before the first player comes.
    crowd.WaitForAsks(2 * Networks);
    int judged = 0;
    for (int player = 0; player < Players; ++player)
    {
        crowd.WaitForAsks(Networks / 10);
        if (slots.Enter(server::PartyOfClient(engine::Format("127.200.{}.1", player))))
        {
            ++judged;
            std::this_thread::sleep_for(hash);
            slots.Leave();
        }
    }
    const int turns = crowd.Turns();
    const int asked = crowd.Asked();
    crowd.Stop();
    EXPECT_GT(asked - turns, 2 * Networks) << "the crowd never kept the line full";
    EXPECT_LT(turns, Networks / 2) << "most of the crowd's networks had a turn";
    // Without the refusals weighing, none of them gets through; with them, all or all but one on a quiet machine, and
    // now and then a player more is taken back on a loaded one, where the crowd's threads keep the line fuller.
    EXPECT_GE(judged, Players / 2) << "of " << Players << " players while the crowd asked " << asked
                                   << " times and had " << turns << " turns";
}

namespace
{

using Clock = std::chrono::steady_clock;

Clock::time_point At(double second)
{
    return Clock::time_point{} + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(second));
}

server::Party PartyAt(const std::string& address)
{
    return server::Party::Of(boost::asio::ip::make_address(address));
}

std::string NetworkOf(const std::string& address)
{
    return PartyAt(address).Levels().front().key;
}

} // namespace

// A crowd of 10,000 networks, each with two turns within the minute (far more turns than some thousand remembered one
// by one would keep), still weighs more than a player with one: the player takes the waiting place of one of them.
TEST(RecentUses, TheTurnsOfTenThousandNetworksOutweighAPlayersOne)
{
    using Outcome = server::FairShare::Admission::Outcome;
    constexpr int Networks = 10'000;
    server::FairShare line(4);
    server::RecentUses turns(line, server::HashingSlots::RowsRemembered, std::chrono::seconds(60), 1'000'000);
    const auto crowd = [](int n) { return engine::Format("127.{}.{}.9", 1 + n / 250, n % 250); };
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < Networks; ++n)
            turns.Count(PartyAt(crowd(n)), At(1 + round * 20 + n * 0.001));
    EXPECT_LE(turns.Rows(), server::HashingSlots::RowsRemembered);
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_EQ(line.HeldBy(NetworkOf(crowd(n))), 2u) << crowd(n);
        ASSERT_EQ(line.Admit(PartyAt(crowd(n)), n, At(50)).outcome, Outcome::Admitted);
    }
    const server::Party player = PartyAt("127.250.0.1");
    turns.Count(player, At(50));
    EXPECT_EQ(line.Admit(player, 99, At(51)).outcome, Outcome::Displaced);
}

// However many parties take turns, the table keeps its rows; a crowd of addresses within one network, or of /64s within
// one /48, is kept whole at that network when its members are forgotten, and a group is forgotten only while it is
// among the lightest.
TEST(RecentUses, AnyNumberOfPartiesFitTheRowsAndACrowdsNetworkKeepsItsWeight)
{
    constexpr size_t Rows = 64;
    server::FairShare line(4);
    server::RecentUses turns(line, Rows, std::chrono::seconds(60), 1'000'000);
    size_t mostRows = 0;
    const auto count = [&](const std::string& address, double second) {
        turns.Count(PartyAt(address), At(second));
        mostRows = std::max(mostRows, turns.Rows());
    };
    constexpr int Subscribers = 4'096;
    constexpr int Addresses = 250;
    constexpr int Strangers = 20'000;
    for (int n = 0; n < Subscribers; ++n)
    {
        count(engine::Format("2001:db8:7:{:x}{:02x}::1", n / 256, n % 256), 1 + n * 0.0001);
        if (n < Addresses)
            count(engine::Format("127.9.9.{}", n + 1), 1 + n * 0.0001);
        // Strangers of a turn each, every one from a network of its own.
        for (int stranger = n * Strangers / Subscribers; stranger < (n + 1) * Strangers / Subscribers; ++stranger)
            count(engine::Format("127.{}.{}.1", 20 + stranger / 256, stranger % 256), 1 + n * 0.0001);
    }
    EXPECT_LE(mostRows, Rows);
    EXPECT_EQ(line.HeldBy(PartyAt("2001:db8:7::1").Levels().front().key), size_t(Subscribers));
    EXPECT_EQ(line.HeldBy(NetworkOf("127.9.9.1")), size_t(Addresses));
    // The strangers whose rows were forgotten are forgotten whole: the line holds no more than the turns counted.
    EXPECT_LE(line.HeldBy(NetworkOf("127.20.0.1")), 1u);
}

// A turn counts for half the span at least and the whole span at most, and a long silence forgets every turn.
TEST(RecentUses, ATurnCountsForHalfTheSpanAtLeastAndTheWholeSpanAtMost)
{
    server::FairShare line(4);
    server::RecentUses turns(line, 1'024, std::chrono::seconds(60), 1'000'000);
    const std::string early = "127.1.0.1";
    const std::string late = "127.2.0.1";
    turns.Count(PartyAt(early), At(0));
    turns.Count(PartyAt(early), At(29));
    turns.Count(PartyAt(late), At(45));
    turns.Forget(At(59.9));
    EXPECT_EQ(line.HeldBy(NetworkOf(early)), 2u);
    turns.Forget(At(60));
    EXPECT_EQ(line.HeldBy(NetworkOf(early)), 0u);
    EXPECT_EQ(line.HeldBy(NetworkOf(late)), 1u);
    turns.Forget(At(89.9));
    EXPECT_EQ(line.HeldBy(NetworkOf(late)), 1u);
    turns.Forget(At(90));
    EXPECT_EQ(line.HeldBy(NetworkOf(late)), 0u);
    EXPECT_EQ(turns.Rows(), 0u);

    turns.Count(PartyAt(late), At(100));
    turns.Forget(At(400));
    EXPECT_EQ(line.HeldBy(NetworkOf(late)), 0u);
    EXPECT_EQ(turns.Rows(), 0u);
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

// A span that bounds what it gives away makes no more than its places and those within its window, however a crowd
// takes turns: of as many networks as places, each asking twice in a row, four hold two places each, the next two take
// one of them each, and the rest are refused, where without the bound each new network took one more from a network
// holding two. The given places come back with their window, for as many networks new to the span.
TEST(GrowthPool, ASpanMakesNoMoreThanItsPlacesAndWhatItMayGiveAwayInItsWindow)
{
    constexpr size_t Places = 8;
    constexpr size_t GivesAway = 2;
    server::GrowthPool pool({{.Places = Places, .Seconds = 60, .GivesAway = GivesAway}});
    const auto network = [](int i) {
        return server::Party::Of(boost::asio::ip::make_address("127.0." + std::to_string(i) + ".1"));
    };
    for (int64_t minute = 0; minute < 3; ++minute)
    {
        size_t made = 0;
        for (int i = 0; i < int(Places); ++i)
            for (int again = 0; again < 2; ++again)
                made += pool.Admit(network(int(Places * minute) + i), 100 + 60 * minute);
        EXPECT_EQ(made, Places + GivesAway) << minute;
        EXPECT_EQ(pool.Remembered(), Places) << minute;
    }
}

// A crowd of three networks asking flat out, twenty times each, and one more asking once in three minutes, a minute of
// four places that gives one away: its places lapse together, and each minute the network that asks first takes all
// four, so that a network of the crowd goes two minutes without a place while it asks on. Refused before, such a
// network, and the one that asks once in three minutes, has asked lately, as one that took a place has: the place
// beyond the minute's goes to a network new to it, one each minute after the crowd's first. Without the refusals
// remembered, the crowd's networks took it each minute and each newcomer was refused; with them remembered for two
// minutes, the network asking once in three took it in the fourth.
TEST(GrowthPool, ACrowdRefusedWhileItTakesTurnsLeavesTheGivenPlaceToANewNetwork)
{
    constexpr size_t Places = 4;
    constexpr int Crowd = 3;
    constexpr int Tries = 20;
    server::GrowthPool pool({{.Places = Places, .Seconds = 60, .GivesAway = 1}});
    const auto network = [](int i) { return server::PartyOfClient(engine::Format("127.0.{}.1", i)); };
    const auto newcomer = [](int i) { return server::PartyOfClient(engine::Format("127.1.{}.1", i)); };
    for (int minute = 0; minute < 4; ++minute)
    {
        const int64_t now = 100 + 60 * minute;
        size_t made = 0;
        for (int turn = 0; turn < Crowd; ++turn)
            for (int again = 0; again < Tries; ++again)
                made += pool.Admit(network((minute + turn) % Crowd), now);
        if (minute % 3 == 0)
            made += pool.Admit(network(Crowd), now);
        // The crowd is new to the minute in its first alone.
        EXPECT_EQ(made, Places + (minute == 0 ? 1 : 0)) << minute;
        if (minute == 0)
            continue;
        EXPECT_TRUE(pool.Admit(newcomer(minute), now)) << minute;
        EXPECT_FALSE(pool.Admit(newcomer(100 + minute), now)) << minute;
    }
}

// The game sends a refused registration, token or sign-up again after 1, 2 and 3 s by itself: a network refused only
// within those 6 s is still new to a minute, and one refused 11 s before and again since has asked lately. In a minute
// of two giving one, whose given place comes back at 60 s while it stays full, the network refused at 55 s is given it
// at 61 s and the one refused at 50 s is not, whichever asks first.
TEST(GrowthPool, ANetworkRefusedOnlyWithinTheGamesOwnRetriesIsStillNew)
{
    const auto network = [](int i) { return server::PartyOfClient(engine::Format("127.0.{}.1", i)); };
    for (const bool retryingFirst : {false, true})
    {
        server::GrowthPool pool({{.Places = 2, .Seconds = 60, .GivesAway = 1}});
        ASSERT_TRUE(pool.Admit(network(1), 0));
        ASSERT_TRUE(pool.Admit(network(1), 30));
        // The given place: the place taken at 0, counted until 60.
        ASSERT_TRUE(pool.Admit(network(2), 31));
        const server::Party asking = network(3);
        const server::Party retrying = network(4);
        ASSERT_FALSE(pool.Admit(asking, 50));
        ASSERT_FALSE(pool.Admit(retrying, 55));
        if (retryingFirst)
        {
            EXPECT_TRUE(pool.Admit(retrying, 61));
            EXPECT_FALSE(pool.Admit(asking, 61));
        }
        else
        {
            EXPECT_FALSE(pool.Admit(asking, 61));
            EXPECT_TRUE(pool.Admit(retrying, 61));
        }
    }
}

// A flood of fresh networks refused by a full minute does not wipe out the crowd's networks that it refused a moment
// before: each crowd's network, asking again once past the game's own retries, has asked lately and is refused, while
// a network new to the minute is still given its place beyond. The flood is five for every set of the table of
// refusals, so that without a free place taken before a remembered one, a crowd's network was pushed out by the first
// of the flood to share its set, and came back new.
TEST(GrowthPool, AFloodOfFreshNetworksLeavesTheCrowdsRefusalsRemembered)
{
    server::GrowthPool pool({{.Places = 1, .Seconds = 60, .GivesAway = 1}});
    const auto network = [](int i) { return server::PartyOfClient(engine::Format("127.0.{}.1", i)); };
    ASSERT_TRUE(pool.Admit(network(0), 0));
    // The given place, spent: the place taken at 0, counted until 60, while the one taken at 30 holds the minute.
    ASSERT_TRUE(pool.Admit(network(1), 30));
    const std::vector<server::Party> crowd = NetworksOfACrowd(100);
    for (const server::Party& party : crowd)
        ASSERT_FALSE(pool.Admit(party, 31));
    for (int i = 0; i < 20'000; ++i)
        ASSERT_FALSE(pool.Admit(server::PartyOfClient(engine::Format("127.{}.{}.1", 100 + i / 256, i % 256)), 32));

    size_t crowdAdmitted = 0;
    for (const server::Party& party : crowd)
        crowdAdmitted += pool.Admit(party, 61);
    EXPECT_EQ(crowdAdmitted, 0u);
    EXPECT_TRUE(pool.Admit(network(2), 61));
}

// Nor does a flood that comes once a crowd's network has asked again past the game's own retries push it out, though it
// was first refused after the networks of an earlier flood that the table still holds: a newcomer takes the place of a
// network still new, never of one taken for a crowd's. The first flood, six networks for each set of the table, leaves
// the sets full, so that without that rule the second flood's first network in the crowd's set pushed it out, the
// newest first refused there, and it came back new. Each crowd's network asks in a pool of its own, since a network
// that the first flood's full set takes in is pushed out at once by another that comes to it new.
TEST(GrowthPool, ALaterFloodLeavesTheNetworksTakenForACrowdsRemembered)
{
    const auto network = [](int i) { return server::PartyOfClient(engine::Format("127.0.{}.1", i)); };
    for (const server::Party& crowd : NetworksOfACrowd(3))
    {
        server::GrowthPool pool({{.Places = 1, .Seconds = 60, .GivesAway = 1}});
        const auto flood = [&pool](int octet, int64_t now) {
            for (int i = 0; i < 24'000; ++i)
                ASSERT_FALSE(
                    pool.Admit(server::PartyOfClient(engine::Format("{}.{}.{}.1", octet, i / 256, i % 256)), now));
        };
        ASSERT_TRUE(pool.Admit(network(0), 0));
        ASSERT_TRUE(pool.Admit(network(1), 30));
        flood(10, 31);
        ASSERT_FALSE(pool.Admit(crowd, 35));
        ASSERT_FALSE(pool.Admit(crowd, 50));
        flood(11, 52);
        EXPECT_FALSE(pool.Admit(crowd, 61)) << crowd.Key();
        EXPECT_TRUE(pool.Admit(network(2), 61));
    }
}

// A try that a wider span refuses takes nothing of a narrower one that would have let it in: on pools of two a minute
// (giving one away) and seven in 400 s, a network whose two places of the hour are more than its share of it, refused
// by it while the minute is full of another network's two, leaves the minute full, its given place unspent and the
// network not taken for one that had a place. So a crowd's network that the minute refused more than a minute before,
// and that the hour would let in, is still refused, and once the newcomer's places of the hour lapse it is
// given the minute's place. Without the undo, the crowd's network took the place freed for the newcomer, and the
// newcomer was refused as a network that had had a place of the minute, its given place spent.
TEST(GrowthPool, ATryRefusedByAWiderSpanGivesItsGivenPlaceBackAndLeavesItsNetworkNew)
{
    server::GrowthPool pool({{.Places = 2, .Seconds = 60, .GivesAway = 1}, {.Places = 7, .Seconds = 400}});
    const auto network = [](int i) { return server::PartyOfClient(engine::Format("127.0.{}.1", i)); };
    const server::Party newcomer = network(1);
    const server::Party crowd = network(2);
    ASSERT_TRUE(pool.Admit(newcomer, 0));
    ASSERT_TRUE(pool.Admit(newcomer, 0));
    // A minute full of two networks holding one each, whose given place a third takes, and then none for the crowd's.
    ASSERT_TRUE(pool.Admit(network(3), 300));
    ASSERT_TRUE(pool.Admit(network(4), 300));
    ASSERT_TRUE(pool.Admit(network(6), 300));
    ASSERT_FALSE(pool.Admit(crowd, 300));
    ASSERT_TRUE(pool.Admit(network(5), 380));
    ASSERT_TRUE(pool.Admit(network(5), 380));

    EXPECT_FALSE(pool.Admit(newcomer, 381));
    EXPECT_FALSE(pool.Admit(crowd, 381));
    EXPECT_TRUE(pool.Admit(newcomer, 401));
}

// A take given back leaves its network new to a span that bounds what it gives away, unless another of its takes still
// stands: on a minute of four places that gives one away, a network whose only take was given back is given a place of
// one holding the full minute's, while one that still holds the other of its two, beside three of another's, is
// refused. Without the mend, the given-back take marked its network for two minutes, and the first was refused too.
TEST(GrowthPool, ATakeGivenBackLeavesItsNetworkNewUnlessAnotherStands)
{
    const auto network = [](int i) { return server::PartyOfClient(engine::Format("127.0.{}.1", i)); };
    for (const bool anotherStands : {false, true})
    {
        server::GrowthPool pool({{.Places = 4, .Seconds = 60, .GivesAway = 1}});
        const uint64_t kept = anotherStands ? pool.Take(network(1), 0) : 0;
        const uint64_t taken = pool.Take(network(1), 0);
        ASSERT_NE(taken, 0u);
        pool.GiveBack(taken);
        for (int held = kept == 0 ? 0 : 1; held < 4; ++held)
            ASSERT_TRUE(pool.Admit(network(2), 1));
        EXPECT_EQ(pool.Admit(network(1), 2), !anotherStands) << anotherStands;
    }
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

// A crowd of networks that asks for new accounts as fast as the pools let it, beside one fresh network's newcomer a
// minute, on pools of 10 a minute and 60 an hour: each network of the crowd holds no more than its share of the minute,
// so a crowd one network short of the minute's places leaves every newcomer a place at once; one of as many networks
// as the minute has places holds the minute only until it has made the hour's worth (the hour's places over the
// minute's, 6 minutes here), after which its networks are refused by the hour and a newcomer takes a place in both;
// and one of as many networks as the hour has places holds the hour too, throughout. The crowd is never let more than
// the minute's places in a minute.
TEST(GrowthPool, ACrowdOfNetworksHoldsTheMinuteOnlyAsLongAsTheHourLetsIt)
{
    constexpr size_t Minute = 10;
    constexpr size_t Hour = 60;
    constexpr int Minutes = 30;
    struct Case
    {
        int networks;
        int newcomersRefused; // of the minutes
    };
    for (const Case& test : {Case{int(Minute) - 1, 0}, Case{int(Minute), int(Hour / Minute)}, Case{int(Hour), Minutes}})
    {
        server::GrowthPool pool({{.Places = Minute, .Seconds = 60}, {.Places = Hour, .Seconds = 60 * 60}});
        const std::vector<server::Party> crowd = NetworksOfACrowd(test.networks);
        int refused = 0;
        for (int minute = 0; minute < Minutes; ++minute)
        {
            const int64_t now = 1'000 + 60 * minute;
            // Every network asks again until a whole round is refused.
            int madeThisMinute = 0;
            for (bool anyMade = true; anyMade;)
            {
                anyMade = false;
                for (const server::Party& network : crowd)
                    if (pool.Admit(network, now))
                    {
                        anyMade = true;
                        ++madeThisMinute;
                    }
            }
            EXPECT_LE(size_t(madeThisMinute), Minute) << test.networks << " networks, minute " << minute;
            refused +=
                !pool.Admit(server::PartyOfClient(engine::Format("10.{}.{}.1", minute / 250, minute % 250)), now);
            EXPECT_LE(pool.Remembered(), Hour);
        }
        EXPECT_EQ(refused, test.newcomersRefused) << test.networks << " networks";
    }
}

// The hour's places are a share among networks, not a bound over all of them: a network that takes a heavier one's
// place in a full hour leaves that one's account made, so a crowd of many networks makes more than the hour's worth.
// What bounds all of them together is the minute's places: on pools of 10 a minute and 200 an hour, over two hours,
// no 60 minutes make more than 60 minutes' worth of the minute's places, whether the crowd is a few networks or many
// asking as fast as they may, or a few that ask twice at each minute's start while fresh networks come between, taking
// the minute's places of the few.
TEST(GrowthPool, NoHourMakesMoreThanTheMinutesPlacesFromAnyCrowd)
{
    constexpr int Minute = 10;
    constexpr int Hour = 200;
    constexpr int Minutes = 120;
    struct Case
    {
        const char* name;
        int networks;
        int fresh; // networks never seen before, each minute
    };
    const Case cases[] = {
        {"a few", 2, 0}, {"some", 10, 0}, {"many", 40, 0}, {"a crowd", 400, 0}, {"a few and fresh", 5, 10}};
    for (const Case& test : cases)
    {
        server::GrowthPool pool({{.Places = Minute, .Seconds = 60}, {.Places = Hour, .Seconds = 60 * 60}});
        const std::vector<server::Party> crowd = NetworksOfACrowd(test.networks);
        std::vector<int> made(Minutes, 0);
        int freshSoFar = 0;
        for (int minute = 0; minute < Minutes; ++minute)
        {
            const int64_t now = 1'000 + 60 * minute;
            // Every network asks again until a whole round is refused, or a pool that took turns among them has
            // let them far past the minute's places.
            if (test.fresh == 0)
                for (bool anyMade = true; anyMade && made[minute] <= 10 * Minute;)
                {
                    anyMade = false;
                    for (const server::Party& network : crowd)
                        if (pool.Admit(network, now))
                        {
                            anyMade = true;
                            ++made[minute];
                        }
                }
            else
            {
                for (int twice = 0; twice < 2; ++twice)
                    for (const server::Party& network : crowd)
                        made[minute] += pool.Admit(network, now);
                for (int i = 0; i < test.fresh; ++i, ++freshSoFar)
                    made[minute] += pool.Admit(
                        server::PartyOfClient(engine::Format("10.{}.{}.1", freshSoFar / 250, freshSoFar % 250)),
                        now + 30);
            }
        }
        for (int first = 0; first + 60 <= Minutes; ++first)
        {
            int inTheHour = 0;
            for (int minute = first; minute < first + 60; ++minute)
                inTheHour += made[minute];
            EXPECT_LE(inTheHour, 60 * Minute) << test.name << ", the hour from minute " << first;
        }
    }
}

// A crowd of clients that are all still spending their turns does not make each use walk them all: a use costs about
// as much among 150,000 remembered clients as among a few. (A sweep that finds nothing to forget and runs again on the
// next use takes milliseconds a use from 100,000 on, and this runs out of its time within a few thousand.)
TEST(Allowance, ManyClientsStillSpendingTheirTurnsCostAUseLittle)
{
    using Clock = std::chrono::steady_clock;
    constexpr int64_t Now = 1'000;
    struct Case
    {
        const char* name;
        int clients;
        std::function<bool(int)> take;
    };
    server::Allowance devices(5, 10 * 60);
    server::NestedAllowance addresses({30, 2 * 60});
    // Each address in a network of its own, so that both of its levels are remembered and none is refused.
    const std::vector<Case> cases = {
        {"devices", 150'000, [&](int i) { return devices.Take(engine::Format("device-{}", i), Now); }},
        {"addresses", 75'000,
         [&](int i) {
             return addresses.Take(
                 server::PartyOfClient(engine::Format("{}.{}.{}.1", 10 + i / 65536, i / 256 % 256, i % 256)), Now);
         }},
    };
    for (const Case& each : cases)
    {
        const int first = each.clients / 3;
        const auto start = Clock::now();
        for (int i = 0; i < first; ++i)
            ASSERT_TRUE(each.take(i)) << each.name << " " << i;
        const auto firstTook = Clock::now() - start;
        // Twice as many again: some ten times the first third's time at the most, and half a second for the
        // machine's hiccups.
        const auto allowed = 10 * firstTook + std::chrono::milliseconds(500);
        int taken = first;
        for (; taken < each.clients && Clock::now() - start < firstTook + allowed; ++taken)
            ASSERT_TRUE(each.take(taken)) << each.name << " " << taken;
        EXPECT_EQ(taken, each.clients) << each.name << ": the first third took "
                                       << std::chrono::duration<double>(firstTook).count() << " s";
    }
}

// A network has twice its address's burst at twice the pace, and a turn given back is given back at every level: once
// two of its addresses have spent theirs, a third is let in as the network's pace comes round, and not before.
TEST(Allowance, ANetworkHasTwiceItsAddresssBurstAtTwiceThePace)
{
    server::NestedAllowance addresses({2, 60});
    const auto at = [](int address) { return server::PartyOfClient(engine::Format("127.7.0.{}", address)); };
    for (int address = 1; address <= 2; ++address)
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(addresses.Take(at(address), 0)) << address << " " << i;
    EXPECT_FALSE(addresses.Take(at(3), 0));
    EXPECT_FALSE(addresses.Take(at(3), 29));
    EXPECT_TRUE(addresses.Take(at(3), 30));
    EXPECT_FALSE(addresses.Take(at(4), 30));
    addresses.GiveBack(at(3));
    EXPECT_TRUE(addresses.Take(at(4), 30));
}

// A sweep forgets only the clients whose whole burst is back: one still spending its turns keeps its count, in a plain
// allowance and at every level of a nested one, however many others the sweep forgets around it.
TEST(Allowance, ASweepForgetsNoClientThatIsStillSpendingItsTurns)
{
    constexpr size_t SweptAbove = 100;
    server::Allowance plain(2, 600, SweptAbove);
    for (size_t i = 1; i < SweptAbove; ++i)
        ASSERT_TRUE(plain.Take("crowd-" + std::to_string(i), 0));
    ASSERT_TRUE(plain.Take("spender", 1000));
    ASSERT_TRUE(plain.Take("spender", 1000));
    // The newcomer beyond the bound sweeps the crowd, whose bursts are back.
    ASSERT_TRUE(plain.Take("newcomer", 1001));
    EXPECT_FALSE(plain.Take("spender", 1001));

    // A network of a crowd address each, an entry for each level: all but the spender's two fill the bound.
    server::NestedAllowance nested({2, 600});
    constexpr int Crowd = 100'000 / 2 - 1;
    for (int n = 0; n < Crowd; ++n)
        ASSERT_TRUE(nested.Take(server::PartyOfClient(engine::Format("127.{}.{}.1", 1 + n / 256, n % 256)), 0));
    const server::Party spender = server::PartyOfClient("127.250.0.1");
    ASSERT_TRUE(nested.Take(spender, 1000));
    ASSERT_TRUE(nested.Take(spender, 1000));
    EXPECT_FALSE(nested.Take(spender, 1001));
}
