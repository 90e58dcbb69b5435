#include "engine/platform/TextFormat.h"
#include "server/HeldFront.h"
#include "server/RawConnection.h"
#include "server/core/HttpConnection.h"
#include "server/core/HttpServer.h"
#include "server/core/NetworkFront.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <span>
#include <thread>

namespace api_ranks_test
{

using namespace std::chrono_literals;

// A request of a path, with the token that the test's API accepts or without one; a token of an account names it.
std::string RequestOf(std::string_view path, bool isKeyed, size_t bodyLength = 2, std::string_view account = {})
{
    return engine::Format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}Content-Length: {}\r\n\r\n{}", path,
                          !isKeyed          ? std::string()
                          : account.empty() ? std::string("Authorization: velmar good\r\n")
                                            : engine::Format("Authorization: velmar good {}\r\n", account),
                          bodyLength, bodyLength == 2 ? "{}" : "");
}

// An API front of its own in this process, whose routes answer at once but for those the test holds, and which takes
// the token "good" and no other: what each pool does with a client that has shown it is counted, not timed.
class ApiRanks : public testing::Test
{
protected:
    void Serve(size_t pool, int workers = 2, std::chrono::seconds firstWordWait = {},
               size_t refusalAllowance = server::HttpServer::RefusalAllowance)
    {
        rlimit limit = {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 2048));
        setrlimit(RLIMIT_NOFILE, &limit);
        _Server = std::make_unique<server::HttpServer>(
            _Front,
            [this](const server::ApiRequest& request) {
                {
                    const std::scoped_lock lock(_TakenMutex);
                    _Taken.push_back(request.Path);
                }
                if (request.Path == "/api/held")
                    _Released.wait_for(30s);
                if (request.Path == "/api/holding")
                    _HoldingReleased.wait_for(30s);
                const bool isKeyed = request.Authorization.starts_with("velmar good");
                // As many bytes as the body asks for.
                if (request.Path == "/api/big")
                    return server::ApiResponse{.Body = std::string(std::stoul(request.Body), 'a'), .IsKeyed = isKeyed};
                return server::ApiResponse{.Body = "{}",
                                           .IsKeyed = isKeyed,
                                           .Account = isKeyed ? request.Authorization.substr(11) : std::string()};
            },
            workers, pool, refusalAllowance);
        _Server->RunFirstStepsThrough([this](std::uint64_t id, const std::function<void()>& step) {
            {
                const std::scoped_lock lock(_TakenMutex);
                _FirstSteps.push_back(id);
            }
            step();
        });
        const auto port = _Server->Bind("127.0.0.1", 0, firstWordWait);
        ASSERT_TRUE(port);
        Port = *port;
        _Running = std::thread([this] { _Front.Run(_Stop); });
    }

    void TearDown() override
    {
        Front.Release();
        Release();
        ReleaseHolding();
        _Stop = true;
        if (_Running.joinable())
            _Running.join();
    }

    // The connections whose first steps have run, by their ids, in the order they ran.
    std::vector<std::uint64_t> FirstSteps()
    {
        const std::scoped_lock lock(_TakenMutex);
        return _FirstSteps;
    }

    // Lets the requests for /api/held go, and those for /api/holding.
    void Release()
    {
        if (!_IsReleased.exchange(true))
            _Release.set_value();
    }
    void ReleaseHolding()
    {
        if (!_IsHoldingReleased.exchange(true))
            _HoldingRelease.set_value();
    }

    // What the server answers to a request on `connection`, read until its body has come.
    static std::string AnswerOf(RawConnection& connection, std::string_view path = "/api/home", bool isKeyed = true,
                                std::string_view account = {})
    {
        EXPECT_TRUE(connection.Send(RequestOf(path, isKeyed, 2, account)));
        const auto end = std::chrono::steady_clock::now() + 10s;
        std::string heard;
        while (!heard.ends_with("{}") && !connection.WasClosedByPeer() && std::chrono::steady_clock::now() < end)
            heard += connection.ReceiveAtMost(
                4096, std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count());
        return heard;
    }

    // A client at `source` whose request has been answered, its connection kept open.
    std::unique_ptr<RawConnection> Answered(const std::string& source, bool isKeyed = true,
                                            std::string_view account = {}) const
    {
        auto connection = std::make_unique<RawConnection>(Port, source);
        EXPECT_TRUE(AnswerOf(*connection, "/api/home", isKeyed, account).starts_with("HTTP/1.1 200")) << source;
        return connection;
    }

    // Silent newcomers, each from a /24 of its own beside the test's, until every one of them has been let in.
    std::vector<std::unique_ptr<RawConnection>> Newcomers(int count, int first = 100) const
    {
        std::vector<std::unique_ptr<RawConnection>> crowd;
        for (int n = first; n < first + count; ++n)
        {
            crowd.push_back(std::make_unique<RawConnection>(Port, engine::Format("127.1.{}.2", n)));
            EXPECT_TRUE(crowd.back()->IsConnected()) << n;
        }
        return crowd;
    }

    // Silent newcomers as above, each connecting only once the server has taken the one before it, or closed it for
    // another's turn: one by one, each takes its turn at the idlest, where a burst could meet a loaded server's
    // acceptor all at once, beyond the room it leaves for refusals.
    std::vector<std::unique_ptr<RawConnection>> NewcomersOneByOne(int count, int first = 100) const
    {
        std::vector<std::unique_ptr<RawConnection>> crowd;
        for (int n = first; n < first + count; ++n)
        {
            crowd.push_back(std::make_unique<RawConnection>(Port, engine::Format("127.1.{}.2", n)));
            RawConnection& newcomer = *crowd.back();
            EXPECT_TRUE(newcomer.IsConnected()) << n;
            for (const auto until = std::chrono::steady_clock::now() + 10s;
                 !newcomer.IsAcceptedHere() && !newcomer.IsGone();)
            {
                if (std::chrono::steady_clock::now() > until)
                {
                    ADD_FAILURE() << "newcomer " << n << " was neither taken nor closed";
                    break;
                }
                std::this_thread::sleep_for(1ms);
            }
        }
        return crowd;
    }

    // Waits until the server's kernel has taken every byte that these connections and the crowd's have sent, so that a
    // held front finds them all there once it runs.
    static bool AwaitTaken(const std::vector<std::unique_ptr<RawConnection>>& crowd,
                           std::initializer_list<const RawConnection*> others)
    {
        const auto isTaken = [&] {
            return std::ranges::all_of(crowd, [](const auto& connection) { return connection->IsTakenByPeer(); }) &&
                   std::ranges::all_of(others,
                                       [](const RawConnection* connection) { return connection->IsTakenByPeer(); });
        };
        for (const auto until = std::chrono::steady_clock::now() + 10s; !isTaken();)
        {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    size_t WaitingRequests() const { return _Server->WaitingRequests(); }
    std::vector<std::string> Taken()
    {
        const std::scoped_lock lock(_TakenMutex);
        return _Taken;
    }

    int Port = 0;

private:
    server::NetworkFront _Front{1};

protected:
    // Every connection made while it is held waits in the kernel's queue, to be taken in one turn of the acceptor.
    HeldFront Front{_Front.Context()};

private:
    std::vector<std::uint64_t> _FirstSteps;
    std::unique_ptr<server::HttpServer> _Server;
    std::mutex _TakenMutex;
    std::vector<std::string> _Taken;
    std::promise<void> _Release;
    std::shared_future<void> _Released = _Release.get_future().share();
    std::atomic<bool> _IsReleased = false;
    std::promise<void> _HoldingRelease;
    std::shared_future<void> _HoldingReleased = _HoldingRelease.get_future().share();
    std::atomic<bool> _IsHoldingReleased = false;
    std::atomic<bool> _Stop = false;
    std::thread _Running;
};

// A connection whose request carried an accepted token keeps its place while a crowd of silent newcomers, from more
// networks than the pool has places, takes turns at the idlest: the player's next request on it is answered, where a
// connection answered without one, idler than the crowd's, is taken for the crowd's turn as before. Without the ranks
// the player's connection, the idlest of all, went first.
TEST_F(ApiRanks, ACrowdOfNewcomersTakesTurnsOnlyAmongThoseThatHaveNotShownATokenAccepted)
{
    constexpr int Pool = 16;
    Serve(Pool);
    const auto player = Answered("127.0.20.2");
    const auto stranger = Answered("127.0.21.2", false);
    const auto crowd = NewcomersOneByOne(3 * Pool);
    // The crowd's last has been let in once it is answered, as the crowd's turns come before it.
    RawConnection last(Port, "127.2.0.2");
    ASSERT_TRUE(AnswerOf(last, "/api/home", false).starts_with("HTTP/1.1 200"));
    stranger->ReceiveUntilClosed(2);
    EXPECT_TRUE(stranger->WasClosedByPeer()) << "the stranger kept its place";
    EXPECT_FALSE(player->IsClosedByPeer()) << "the crowd took the player's place";
    EXPECT_TRUE(AnswerOf(*player).starts_with("HTTP/1.1 200")) << "the player's connection";
}

// Where the kernel holds each connection back until its client speaks, as the game's API has it, a crowd of silent
// connections from more networks than the pool has places is handed nothing: a client that sends its request as it
// connects is answered at once, no connection answered before loses its place to the crowd's turns, and a connection
// of the crowd that speaks at last is answered as any other. Handed over as they came, the crowd's turns took the
// stranger's place (as above).
TEST_F(ApiRanks, ACrowdThatHasNotSpokenIsHandedNothingWhereTheKernelWaitsForClientsToSpeak)
{
    constexpr int Pool = 16;
    Serve(Pool, 2, server::HttpServer::ClientsFirstWordWait);
    const auto stranger = Answered("127.0.21.2", false);
    const auto crowd = Newcomers(3 * Pool);
    RawConnection client(Port, "127.2.0.2");
    ASSERT_TRUE(AnswerOf(client, "/api/home", false).starts_with("HTTP/1.1 200"));
    EXPECT_TRUE(stranger->ReceiveUntilClosed(0.5).empty());
    EXPECT_FALSE(stranger->WasClosedByPeer()) << "the silent crowd took the stranger's place";
    EXPECT_EQ(FirstSteps().size(), 2) << "connections handed over";
    EXPECT_TRUE(AnswerOf(*crowd.back(), "/api/home", false).starts_with("HTTP/1.1 200")) << "the crowd's last";
}

// A pool whose every place but its reserve is held by connections that have shown an accepted token still lets a
// newcomer in, and once its own token is accepted it takes the place of the idlest of them, as a crowd of networks
// holding one each takes turns: it is answered, and no holder but the idlest loses its connection.
TEST_F(ApiRanks, ANewcomerShowsItsTokenInThePlacesLeftBesideAFullRank)
{
    constexpr int Pool = 16;
    Serve(Pool);
    std::vector<std::unique_ptr<RawConnection>> holders;
    for (size_t n = 0; n < Pool - server::RankedShares::ReserveOf(Pool); ++n)
        holders.push_back(Answered(engine::Format("127.0.{}.2", 20 + n)));
    RawConnection newcomer(Port, "127.3.0.2");
    EXPECT_TRUE(AnswerOf(newcomer).starts_with("HTTP/1.1 200")) << "the newcomer";
    EXPECT_TRUE(holders.front()->ReceiveUntilClosed(2).empty());
    EXPECT_TRUE(holders.front()->WasClosedByPeer()) << "the idlest holder kept its place";
    for (size_t n = 1; n < holders.size(); ++n)
        EXPECT_FALSE(holders[n]->IsClosedByPeer()) << n;
    // The place it left is the reserve's again: the next newcomer is let in too.
    RawConnection next(Port, "127.3.1.2");
    EXPECT_TRUE(AnswerOf(next, "/api/home", false).starts_with("HTTP/1.1 200")) << "the next newcomer";
}

// One account's token from a network for each ranked place holds every one of them, and goes on opening connections
// from fresh networks: another player's newcomer is served at once in the place of the account's idlest, keeps it while
// the account's newcomers, beyond its needs, find no ranked place, and its request waits behind no more than those of
// the account's that hold the workers. Without the account's level the account's newcomers, a network each, took the
// player's place in turn, and the player's request waited behind one of the account's from each network.
TEST_F(ApiRanks, OneAccountHoldsAPlayersFewOverManyNetworks)
{
    constexpr int Pool = 16;
    constexpr size_t Ranked = Pool - 1;
    Serve(Pool, 2);
    ASSERT_EQ(server::RankedShares::ReserveOf(Pool), Pool - Ranked);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (size_t n = 0; n < Ranked; ++n)
        crowd.push_back(Answered(engine::Format("127.0.{}.2", 20 + n), true, "device:crowd"));
    const auto player = Answered("127.3.0.2", true, "device:player");
    EXPECT_TRUE(crowd.front()->ReceiveUntilClosed(2).empty());
    EXPECT_TRUE(crowd.front()->WasClosedByPeer()) << "the account's idlest kept its place";
    for (size_t n = 0; n < Ranked; ++n)
        crowd.push_back(Answered(engine::Format("127.4.{}.2", n), true, "device:crowd"));
    EXPECT_FALSE(player->IsClosedByPeer()) << "the account's newcomers took the player's place";
    EXPECT_TRUE(AnswerOf(*player, "/api/home", true, "device:player").starts_with("HTTP/1.1 200"));
    // The account's ranked connections hold both workers and wait in their line. One worker is held until the end, so
    // that only the other comes free and the order its handler records is the order it took: with both let go, the
    // one that took the player's request could record it after the other had run several of the account's.
    constexpr size_t Holding = 10;
    const std::span<const std::unique_ptr<RawConnection>> newest(crowd.begin() + 1, crowd.begin() + 1 + Holding);
    const size_t answered = Taken().size();
    ASSERT_TRUE(newest.front()->Send(RequestOf("/api/holding", true, 2, "device:crowd")));
    for (const auto start = std::chrono::steady_clock::now(); Taken().size() == answered;)
    {
        ASSERT_LT(std::chrono::steady_clock::now() - start, 20s) << "the holding request was not taken";
        std::this_thread::sleep_for(5ms);
    }
    for (const auto& connection : newest.subspan(1))
        ASSERT_TRUE(connection->Send(RequestOf("/api/held", true, 2, "device:crowd")));
    const auto awaits = [&](size_t waiting) {
        for (const auto start = std::chrono::steady_clock::now(); WaitingRequests() != waiting;)
        {
            if (std::chrono::steady_clock::now() - start > 20s)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    };
    ASSERT_TRUE(awaits(Holding - 2)) << WaitingRequests() << " waiting";
    ASSERT_TRUE(player->Send(RequestOf("/api/player", true, 2, "device:player")));
    ASSERT_TRUE(awaits(Holding - 1)) << WaitingRequests() << " waiting";
    const size_t before = Taken().size();
    Release();
    EXPECT_TRUE(player->ReceiveAtMost(12, 10).starts_with("HTTP/1.1 200"));
    ReleaseHolding();
    for (const auto& connection : newest)
        EXPECT_TRUE(connection->ReceiveAtMost(12, 10).starts_with("HTTP/1.1 200"));
    const std::vector<std::string> taken = Taken();
    // None of the account's waiting requests before the player's.
    const auto at = std::ranges::find(taken, "/api/player") - taken.begin();
    EXPECT_EQ(at, before) << "of " << taken.size();
}

// A new connection from an address whose request carried an accepted token a moment ago takes its first step ahead
// of a crowd's newcomers, every one of them within its share, that the acceptor took in before it in one turn: it goes
// first in the network thread's line. Without the address's standing it went last.
TEST_F(ApiRanks, AConnectionFromAnAddressThatShowedItsTokenLatelyGoesFirstInTheLines)
{
    constexpr int Crowd = 40;
    Serve(server::HttpServer::MaxConnections);
    const auto player = Answered("127.0.20.2");
    ASSERT_NO_FATAL_FAILURE(Front.Hold());
    const auto crowd = Newcomers(Crowd);
    RawConnection again(Port, "127.0.20.2");
    ASSERT_TRUE(again.IsConnected());
    Front.Release();
    for (const auto start = std::chrono::steady_clock::now(); FirstSteps().size() < Crowd + 2;)
    {
        ASSERT_LT(std::chrono::steady_clock::now() - start, 10s) << FirstSteps().size() << " first steps";
        std::this_thread::sleep_for(1ms);
    }
    const std::vector<std::uint64_t> steps = FirstSteps();
    // The player's first connection, then the batch, whose last to be let in is the player's again.
    const std::uint64_t last = *std::ranges::max_element(steps);
    EXPECT_EQ(std::ranges::find(steps, last) - steps.begin(), 1) << "of " << steps.size();
}

// A fresh connection from where a player's token was accepted a moment ago keeps its place in the few left beside the
// ranked against a crowd's newcomers that the acceptor takes behind it in one turn, and the player is answered: each
// of them takes the place of an older one of the crowd's instead. Without it the second newcomer took the player's
// place, the idlest then, and the player was told that the server is full.
TEST_F(ApiRanks, AFreshConnectionFromWhereAPlayerShowedItsTokenKeepsItsPlaceAgainstACrowdThatShowedNone)
{
    constexpr int Pool = 16;
    constexpr int Newcomers = 3;
    Serve(Pool, 2);
    std::vector<std::unique_ptr<RawConnection>> ranked;
    for (size_t n = 0; n < Pool - 3; ++n)
        ranked.push_back(Answered(engine::Format("127.0.{}.2", 20 + n), true, "device:crowd"));
    ranked.push_back(Answered("127.3.0.2", true, "device:player"));
    // Two places are left beside the ranked; one is held.
    const auto idle = Answered("127.4.0.2", false);
    ASSERT_NO_FATAL_FAILURE(Front.Hold());
    RawConnection fresh(Port, "127.3.0.2");
    ASSERT_TRUE(fresh.Send(RequestOf("/api/player", true, 2, "device:player")));
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int n = 0; n < Newcomers; ++n)
    {
        crowd.push_back(std::make_unique<RawConnection>(Port, engine::Format("127.5.{}.2", n)));
        ASSERT_TRUE(crowd.back()->Send(RequestOf("/api/home", false)));
    }
    Front.Release();
    EXPECT_TRUE(fresh.ReceiveAtMost(12, 10).starts_with("HTTP/1.1 200")) << "the player's fresh connection";
    EXPECT_TRUE(crowd.back()->ReceiveAtMost(12, 10).starts_with("HTTP/1.1 200")) << "the crowd's newest";
}

// An account's connections from more networks than a player needs stand as shown on none of those beyond its needs:
// a new connection from the address of its fourth goes first in the network thread's line ahead of a crowd's newcomers
// taken before it, one from the address of its sixth behind them. Without it every network that the account's surplus
// came from stood as shown, and a crowd of them reopened as refused went ahead of every newcomer.
TEST_F(ApiRanks, AnAccountBeyondItsNeedsStandsAsShownOnNoneOfItsSurplusNetworks)
{
    constexpr int Crowd = 40;
    constexpr int Account = 6;
    Serve(server::HttpServer::MaxConnections);
    std::vector<std::unique_ptr<RawConnection>> account;
    for (int n = 0; n < Account; ++n)
        account.push_back(Answered(engine::Format("127.0.{}.2", 20 + n), true, "device:crowd"));
    ASSERT_NO_FATAL_FAILURE(Front.Hold());
    const auto crowd = Newcomers(Crowd);
    RawConnection fourth(Port, "127.0.23.2");
    RawConnection sixth(Port, "127.0.25.2");
    ASSERT_TRUE(fourth.IsConnected() && sixth.IsConnected());
    Front.Release();
    for (const auto start = std::chrono::steady_clock::now(); FirstSteps().size() < Account + Crowd + 2;)
    {
        ASSERT_LT(std::chrono::steady_clock::now() - start, 10s) << FirstSteps().size() << " first steps";
        std::this_thread::sleep_for(1ms);
    }
    std::vector<std::uint64_t> steps = FirstSteps();
    const auto at = [&](std::uint64_t id) { return std::ranges::find(steps, id) - steps.begin(); };
    std::vector<std::uint64_t> batch(steps.begin() + Account, steps.end());
    std::ranges::sort(batch);
    EXPECT_EQ(at(batch[batch.size() - 2]), Account) << "the fourth's address, within the account's needs";
    EXPECT_GT(at(batch.back()), Account + Crowd / 2) << "the sixth's address, beyond them";
}

// A free worker takes the request of a connection that has shown an accepted token before any of a crowd's that has
// not, though the player's party holds the other worker all along and every one of the crowd's networks none: without
// the ranks the crowd's whole line went first.
TEST_F(ApiRanks, AFreeWorkerTakesARankedRequestBeforeAnyOfACrowdsUnranked)
{
    constexpr int Crowd = 30;
    Serve(server::HttpServer::MaxConnections, 2);
    const auto holding = Answered("127.0.20.2");
    const auto player = Answered("127.0.20.3");
    ASSERT_TRUE(holding->Send(RequestOf("/api/holding", true)));
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int n = 0; n < Crowd; ++n)
    {
        crowd.push_back(std::make_unique<RawConnection>(Port, engine::Format("127.1.{}.2", n)));
        ASSERT_TRUE(crowd.back()->Send(RequestOf("/api/held", false)));
    }
    const auto awaits = [&](size_t waiting) {
        for (const auto start = std::chrono::steady_clock::now(); WaitingRequests() != waiting;)
        {
            if (std::chrono::steady_clock::now() - start > 20s)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    };
    ASSERT_TRUE(awaits(Crowd - 1)) << WaitingRequests() << " waiting";
    ASSERT_TRUE(player->Send(RequestOf("/api/player", true)));
    ASSERT_TRUE(awaits(Crowd)) << WaitingRequests() << " waiting";
    Release();
    EXPECT_TRUE(player->ReceiveAtMost(12, 10).starts_with("HTTP/1.1 200"));
    for (const auto& connection : crowd)
        EXPECT_TRUE(connection->ReceiveAtMost(12, 10).starts_with("HTTP/1.1 200"));
    const std::vector<std::string> taken = Taken();
    // The two answered first, the two held, and then the player's.
    const auto at = std::ranges::find(taken, "/api/player") - taken.begin();
    EXPECT_EQ(at, 4) << "of " << taken.size();
    ReleaseHolding();
    EXPECT_TRUE(holding->ReceiveAtMost(12, 10).starts_with("HTTP/1.1 200"));
}

// A large body of a connection that has shown an accepted token takes the place of the oldest of those whose
// connections have not, though the bodies' places take no turns among a crowd of networks holding one each; its
// request is answered, and the oldest stranger's is cut.
TEST_F(ApiRanks, ARankedLargeBodyTakesTheOldestUnrankedPlace)
{
    Serve(server::HttpServer::MaxConnections);
    const auto player = Answered("127.0.20.2");
    std::vector<std::unique_ptr<RawConnection>> holders;
    constexpr size_t Large = 100'000;
    // Each with enough of its body sent to stay at the least rate until the request's deadline.
    const std::string begun = RequestOf("/api/large", false, Large) + std::string(10'000, ' ');
    for (size_t n = 0; n < server::HttpServer::LargeBodies; ++n)
    {
        holders.push_back(std::make_unique<RawConnection>(Port, engine::Format("127.1.{}.2", n)));
        ASSERT_TRUE(holders.back()->Send(begun));
        // Each is read in the order it came, so that the first is the oldest.
        std::this_thread::sleep_for(2ms);
    }
    RawConnection refused(Port, "127.2.0.2");
    ASSERT_TRUE(refused.Send(begun));
    EXPECT_TRUE(refused.ReceiveAtMost(12, 5).starts_with("HTTP/1.1 503")) << "a stranger's turn was taken";
    ASSERT_TRUE(player->Send(RequestOf("/api/large", true, Large) + std::string(Large, ' ')));
    EXPECT_TRUE(player->ReceiveAtMost(12, 10).starts_with("HTTP/1.1 200")) << "the player's large body";
    const std::string cut = holders.front()->ReceiveUntilClosed(5);
    EXPECT_TRUE(holders.front()->WasClosedByPeer()) << "the oldest stranger's body kept its place: " << cut;
    EXPECT_FALSE(holders.back()->IsClosedByPeer());
}

// A large answer to a connection that has shown an accepted token takes the places of the oldest answers to those
// that have not, though its party would hold far more than its share of them: it is sent whole. The places are held
// by unread answers to four networks, each a quarter of them; by their shares the player's would have had a fifth of
// what it needs, and been told that the server is busy.
TEST_F(ApiRanks, ARankedAnswerTakesThePlacesOfTheOldestUnrankedAnswers)
{
    Serve(server::HttpServer::MaxConnections);
    const auto player = Answered("127.0.20.2");
    const size_t all = server::HttpServer::AnswerPlaces * server::HttpServer::AnswerPlaceBytes;
    const auto big = [](size_t bytes, bool isKeyed) {
        const std::string body = std::to_string(bytes);
        return engine::Format("POST /api/big HTTP/1.1\r\nHost: 127.0.0.1\r\n{}Connection: close\r\n"
                              "Content-Length: {}\r\n\r\n{}",
                              isKeyed ? "Authorization: velmar good\r\n" : "", body.size(), body);
    };
    // Each reads nothing, through a small window, so that its answer stays with the server.
    std::vector<std::unique_ptr<RawConnection>> unread;
    for (int n = 0; n < 4; ++n)
    {
        unread.push_back(std::make_unique<RawConnection>(Port, engine::Format("127.1.{}.2", n), 4096));
        ASSERT_TRUE(unread.back()->Send(big(all / 4, false)));
        for (const auto asked = std::chrono::steady_clock::now();
             !unread.back()->HasHeard() && std::chrono::steady_clock::now() - asked < 10s;)
            std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(player->Send(big(all / 2, true)));
    const std::string answer = player->ReceiveUntilClosed(20);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 200);
    EXPECT_GT(answer.size(), all / 2) << "whole";
    // Cut, it is reset, where an answer sent whole ends in order.
    unread.front()->ReceiveUntilClosed(5);
    EXPECT_TRUE(unread.front()->WasResetByPeer()) << "the oldest unread answer kept its places";
}

// A crowd that reopens each connection as soon as it is refused keeps the kernel's queue full of connections whose
// heads trickle, in front of a client's. Where the acceptor finds more of them waiting than the refusals' allowance has
// room for, it resets the rest at once rather than handing them over one turn after another while the client waits
// behind them, and it never resets a connection whose request head came whole with it: the client is answered, a lone
// whole head from the crowd's networks too, and no more connections are handed over than the allowance holds. Without
// the ranking all 42 were handed over in their turns.
TEST_F(ApiRanks, ConnectionsBeyondTheAllowanceWithNoWholeHeadAreResetAndAWholeHeadIsTakenFirst)
{
    constexpr int Pool = 4;
    constexpr size_t Allowance = 8;
    constexpr int Crowd = 40;
    Serve(Pool, 2, server::HttpServer::ClientsFirstWordWait, Allowance);
    ASSERT_NO_FATAL_FAILURE(Front.Hold());
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int n = 0; n < Crowd; ++n)
    {
        crowd.push_back(std::make_unique<RawConnection>(Port, engine::Format("127.1.{}.2", n)));
        ASSERT_TRUE(crowd.back()->Send("POST /api/home HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: a"));
    }
    RawConnection client(Port, "127.2.0.2");
    ASSERT_TRUE(client.Send(RequestOf("/api/home", false)));
    RawConnection whole(Port, "127.1.200.2");
    ASSERT_TRUE(whole.Send(RequestOf("/api/home", false)));
    // Its bytes are in the kernel before the acceptor runs.
    ASSERT_TRUE(AwaitTaken(crowd, {&client, &whole}));
    Front.Release();
    const std::string heard = client.ReceiveAtMost(200, 5);
    EXPECT_TRUE(heard.starts_with("HTTP/1.1 200")) << "the client: " << heard << client.WasResetByPeer();
    EXPECT_TRUE(whole.ReceiveAtMost(12, 5).starts_with("HTTP/1.1 200")) << "the whole head from the crowd's networks";
    int reset = 0;
    for (const auto& connection : crowd)
    {
        connection->ReceiveUntilClosed(0.05);
        reset += connection->WasResetByPeer() ? 1 : 0;
    }
    EXPECT_GE(reset, Crowd - static_cast<int>(Allowance)) << "trickling connections reset at once";
    EXPECT_LE(FirstSteps().size(), Allowance) << "connections handed over";
}

// A whole head is handed over the moment it is taken, ahead of the crowd's connections taken behind it in the same
// turn, which its stamp in the pool must not make the idlest: it stands as being answered until its first step, and the
// crowd's newcomers beyond the pool's places take turns at one another's. Stamped as it was handed over, it was the
// first of them displaced, and its client was told the server is busy.
TEST_F(ApiRanks, AWholeHeadHandedOverFirstIsNotTheIdlestOfTheCrowdTakenBehindIt)
{
    constexpr int Pool = 4;
    Serve(Pool, 2, server::HttpServer::ClientsFirstWordWait);
    ASSERT_NO_FATAL_FAILURE(Front.Hold());
    RawConnection whole(Port, "127.2.0.2");
    ASSERT_TRUE(whole.Send(RequestOf("/api/whole", false)));
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int n = 0; n < 3 * Pool; ++n)
    {
        crowd.push_back(std::make_unique<RawConnection>(Port, engine::Format("127.1.{}.2", n)));
        ASSERT_TRUE(crowd.back()->Send("POST /api/home HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: a"));
    }
    // Their bytes are in the kernel before the acceptor runs.
    ASSERT_TRUE(AwaitTaken(crowd, {&whole}));
    Front.Release();
    const std::string heard = whole.ReceiveAtMost(200, 5);
    EXPECT_TRUE(heard.starts_with("HTTP/1.1 200")) << heard;
    const auto taken = Taken();
    EXPECT_NE(std::find(taken.begin(), taken.end(), "/api/whole"), taken.end());
}

} // namespace api_ranks_test
