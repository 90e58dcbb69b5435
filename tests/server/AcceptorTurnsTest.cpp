#include "engine/platform/TextFormat.h"
#include "server/HeldFront.h"
#include "server/RawConnection.h"
#include "server/core/DescriptorBudget.h"
#include "server/core/HttpServer.h"
#include "server/core/NetworkFront.h"
#include "server/store/StoreServer.h"

#include <boost/asio/post.hpp>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <future>
#include <thread>

// An API front of its own in this process on one network thread, whose routes answer at once, and which can be held
// still while a crowd's connections pile up in the kernel's queue, so that what the acceptor does with them once it
// runs is counted rather than timed.
class AcceptorTurns : public testing::Test
{
protected:
    static constexpr int Crowd = 600;
    // Enough that the acceptor's and the refusals' paces tell apart, with the pool full.
    static constexpr int FullCrowd = 1500;

    void Serve(size_t pool, size_t refusalAllowance = server::HttpServer::RefusalAllowance)
    {
        RaiseDescriptorLimit();
        _Server = std::make_unique<server::HttpServer>(
            _Front,
            [this](const server::ApiRequest& request) {
                if (IsAnswerHeld)
                    _Answered.wait_for(std::chrono::seconds(20));
                if (request.Path == WatchedPath)
                {
                    HandledBeforeWatched = Handled.load();
                    KnownStepsBeforeWatched = KnownSteps.load();
                }
                ++Handled;
                return server::ApiResponse{.Body = "{}"};
            },
            2, pool, refusalAllowance);
        if (FirstSteps)
            _Server->RunFirstStepsThrough(FirstSteps);
        const auto port = _Server->Bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        Port = *port;
        _Running = std::thread([this] { _Front.Run(_Stop); });
    }

    // The stand-in store instead, with its own pool and allowance, its key in a folder of its own.
    void ServeStore()
    {
        RaiseDescriptorLimit();
        _StoreFolder = std::filesystem::temp_directory_path() /
                       engine::Format("acceptor-store-{}-{}", getpid(), reinterpret_cast<uintptr_t>(this));
        std::filesystem::create_directories(_StoreFolder);
        _Store = std::make_unique<server::store::StoreServer>(_Front, _StoreFolder);
        const auto port = _Store->Bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        Port = *port;
        _Running = std::thread([this] { _Front.Run(_Stop); });
    }

    void TearDown() override
    {
        _IsBusy = false;
        Answer();
        Release();
        _Stop = true;
        if (_Running.joinable())
            _Running.join();
        if (!_StoreFolder.empty())
        {
            std::error_code error;
            std::filesystem::remove_all(_StoreFolder, error);
        }
    }

    static void RaiseDescriptorLimit()
    {
        rlimit limit = {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4 * FullCrowd));
        setrlimit(RLIMIT_NOFILE, &limit);
    }

    // Holds the front's one thread until Release, so that every connection made meanwhile waits in the kernel's queue.
    void Hold() { _Held.Hold(); }
    void Release() { _Held.Release(); }

    // Keeps a known client's step always waiting in the network thread's lines until the test ends, as a server whose
    // known clients' work never lets up.
    void KeepKnownWorkComing()
    {
        _Busy->party = server::Party::Of(boost::asio::ip::make_address("127.0.90.2"));
        _Busy->isKnown = true;
        _IsBusy = true;
        Busy();
    }

    // Lets the API's answers go, which wait from the start while IsAnswerHeld is set.
    void Answer()
    {
        if (!_IsAnswered.exchange(true))
            _Answer.set_value();
    }

    // A request whole, for a connection that then waits for its answer.
    static constexpr std::string_view Request =
        "POST /api/home/home HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}";

    // A crowd from one network of its own, each connection with its request sent if it asks.
    static std::vector<std::unique_ptr<RawConnection>> CrowdAt(int port, int count, bool isAsking)
    {
        std::vector<std::unique_ptr<RawConnection>> crowd;
        for (int i = 0; i < count; ++i)
        {
            crowd.push_back(std::make_unique<RawConnection>(port, engine::Format("127.0.10.{}", 2 + i % 250)));
            EXPECT_TRUE(crowd.back()->IsConnected()) << i;
            if (isAsking)
                crowd.back()->Send(Request);
        }
        return crowd;
    }

    // This process's open sockets: what the pools and their clients hold. Other descriptors come and go beside them
    // (the directory being read, what a starting thread reads of its own), and are left out. Sockets closing and
    // opening while the directory is read may be counted twice, which the bounds below allow for by two.
    static int OpenDescriptors()
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        {
            std::error_code error;
            if (std::filesystem::read_symlink(entry.path(), error).native().starts_with("socket:"))
                ++count;
        }
        return count;
    }

    // Counts this process's sockets from its making until `Beyond`, which says how many more than at the start were
    // open at once.
    class DescriptorWatch
    {
    public:
        DescriptorWatch() : _Before(OpenDescriptors()), _Most(_Before)
        {
            _Watch = std::jthread([this] {
                while (!_IsDone)
                    _Most = std::max(_Most.load(), OpenDescriptors());
            });
        }

        int Beyond()
        {
            _IsDone = true;
            if (_Watch.joinable())
                _Watch.join();
            return _Most - _Before;
        }

    private:
        const int _Before;
        std::atomic<int> _Most;
        std::atomic<bool> _IsDone = false;
        std::jthread _Watch;
    };

    // Connections that say nothing yet, each from the address that `address` gives it.
    std::vector<std::unique_ptr<RawConnection>> Connected(int count,
                                                          const std::function<std::string(int)>& address) const
    {
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int n = 0; n < count; ++n)
        {
            connections.push_back(std::make_unique<RawConnection>(Port, address(n)));
            EXPECT_TRUE(connections.back()->IsConnected()) << n;
        }
        return connections;
    }

    // The pool's holders, each at its own address and answered as `answered` says, so that a crowd finds it full.
    std::vector<std::unique_ptr<RawConnection>> HoldersOfThePool(int count,
                                                                 const std::function<std::string(int)>& address,
                                                                 std::string_view answered = "HTTP/1.1 200") const
    {
        std::vector<std::unique_ptr<RawConnection>> holders;
        for (int n = 0; n < count; ++n)
        {
            holders.push_back(std::make_unique<RawConnection>(Port, address(n)));
            EXPECT_TRUE(holders.back()->Send(Request));
            // The first that goes unanswered ends the filling, rather than each of the rest waiting in turn.
            const std::string heard = holders.back()->ReceiveAtMost(12, 5);
            if (!heard.starts_with(answered))
            {
                ADD_FAILURE() << "holder " << n << ": " << (heard.empty() ? "nothing in time" : heard);
                break;
            }
        }
        return holders;
    }

    // Holds the server still while a crowd of silent connections comes to its full pool, then lets it go and sees each
    // of them told that the server is busy: how many more descriptors this process had open at once meanwhile.
    int DescriptorsBeyondWhileACrowdIsRefused()
    {
        Hold();
        const auto crowd = CrowdAt(Port, Crowd, false);
        DescriptorWatch watch;
        Release();
        ExpectEachToldTheServerIsBusy(crowd);
        return watch.Beyond();
    }

    struct HeldPool
    {
        std::vector<std::unique_ptr<RawConnection>> holders;
        std::vector<std::unique_ptr<RawConnection>> crowd;
        std::unique_ptr<RawConnection> player;
    };

    // Serves a pool of 16 whose holders each stand in a network of their own, the last in the crowd's, so that the
    // crowd's network holds its share and each of its connections is refused; then holds the server still while
    // `crowd` connections of the crowd come, and a player's request behind them.
    HeldPool ServeAFullPoolWithACrowdAndAPlayerBehind(int crowd)
    {
        constexpr int Pool = 16;
        Serve(Pool);
        HeldPool held;
        held.holders = HoldersOfThePool(Pool, [](int n) {
            return n < Pool - 1 ? engine::Format("127.0.{}.2", 20 + n) : std::string("127.0.10.254");
        });
        Hold();
        held.crowd = CrowdAt(Port, crowd, false);
        held.player = std::make_unique<RawConnection>(Port, "127.0.20.2");
        EXPECT_TRUE(held.player->IsConnected());
        EXPECT_TRUE(held.player->Send(Request));
        return held;
    }

    // Each of the crowd hears an answer that starts as `heard` does, all of them within the time given together; the
    // first that hears anything else, or nothing in the time left, fails the test and ends the waiting.
    static void ExpectEachHears(const std::vector<std::unique_ptr<RawConnection>>& crowd, std::string_view heard,
                                double seconds = 20)
    {
        const auto end =
            std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
        for (size_t n = 0; n < crowd.size(); ++n)
        {
            const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
            const std::string got = crowd[n]->ReceiveAtMost(12, std::max(0.0, left));
            ASSERT_TRUE(got.starts_with(heard))
                << n << " of " << crowd.size() << ": " << (got.empty() ? "nothing in time" : got);
        }
    }

    static void ExpectEachToldTheServerIsBusy(const std::vector<std::unique_ptr<RawConnection>>& crowd)
    {
        ExpectEachHears(crowd, "HTTP/1.1 503");
    }

    int Port = 0;
    std::atomic<bool> IsAnswerHeld = false;
    // Requests that the API has carried out, and how many came before the first for the watched path.
    static constexpr std::string_view WatchedPath = "/api/watched";
    std::atomic<int> Handled = 0;
    std::atomic<int> HandledBeforeWatched = -1;
    // The never-ending known work's steps run, all told and before the watched path's request was carried out.
    std::atomic<int> KnownSteps = 0;
    std::atomic<int> KnownStepsBeforeWatched = -1;
    // Runs the server's connections' first steps, if set before Serve.
    server::HttpServer::FirstStepRunner FirstSteps;

private:
    void Busy()
    {
        if (!_IsBusy)
            return;
        ++KnownSteps;
        _Front.Ready().Post(*_Busy, [this] { Busy(); });
    }

    server::NetworkFront _Front{1};
    std::shared_ptr<server::ReadyWork::Standing> _Busy = std::make_shared<server::ReadyWork::Standing>();
    std::atomic<bool> _IsBusy = false;
    std::unique_ptr<server::HttpServer> _Server;
    std::unique_ptr<server::store::StoreServer> _Store;
    std::filesystem::path _StoreFolder;
    HeldFront _Held{_Front.Context()};
    std::promise<void> _Answer;
    std::shared_future<void> _Answered = _Answer.get_future().share();
    std::atomic<bool> _IsAnswered = false;
    std::atomic<bool> _Stop = false;
    std::thread _Running;
};

// A client whose connection comes behind a crowd's in the kernel's queue is accepted after a few of the acceptor's
// turns, not one turn for each of the crowd's connections with a step of the crowd's between any two, so that few of
// the crowd's requests are answered before its own.
TEST_F(AcceptorTurns, AClientBehindACrowdsConnectionsIsAnsweredBeforeMostOfThem)
{
    Serve(server::HttpServer::MaxConnections);
    // Another network holds a connection, so that the crowd's soon holds more than its share.
    RawConnection other(Port, "127.0.5.2");
    ASSERT_TRUE(other.Send(Request));
    ASSERT_TRUE(other.ReceiveAtMost(12, 5).starts_with("HTTP/1.1 200"));

    Hold();
    auto crowd = CrowdAt(Port, Crowd, true);
    RawConnection fresh(Port);
    ASSERT_TRUE(fresh.IsConnected());
    ASSERT_TRUE(fresh.Send(Request));
    Release();
    ASSERT_TRUE(fresh.ReceiveAtMost(12, 20).starts_with("HTTP/1.1 200"));
    int answeredFirst = 0;
    for (const auto& connection : crowd)
        answeredFirst += connection->HasHeard();
    RecordProperty("answeredFirst", answeredFirst);
    // Taking one a turn, 94 to 97 of the crowd's 600 are answered first, each acceptor's turn with one of the crowd's
    // steps behind it; taking a batch a turn, one.
    EXPECT_LT(answeredFirst, Crowd / 25) << "of the crowd's " << Crowd << " requests";
    ExpectEachHears(crowd, "HTTP/1.1 200");
}

// While the pool is full, the connections refused and still to close hold no more descriptors than the acceptor's
// allowance, however many wait in the kernel's queue: each is still answered in its turn, and a player reconnecting
// from behind them takes its own stale connection's place in time.
TEST_F(AcceptorTurns, ACrowdRefusedWhileThePoolIsFullHoldsNoMoreThanTheAllowance)
{
    const HeldPool held = ServeAFullPoolWithACrowdAndAPlayerBehind(FullCrowd);
    ASSERT_FALSE(HasFailure());
    RawConnection& player = *held.player;
    DescriptorWatch watch;
    const auto start = std::chrono::steady_clock::now();
    Release();
    ASSERT_TRUE(player.ReceiveAtMost(12, 20).starts_with("HTTP/1.1 200"));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ExpectEachToldTheServerIsBusy(held.crowd);
    const int beyond = watch.Beyond();
    RecordProperty("beyond", beyond);
    RecordProperty("waited", std::to_string(waited));
    // Without the allowance, 1,180 or so of the crowd's 1,500 at once.
    EXPECT_LE(beyond, static_cast<int>(server::HttpServer::RefusalAllowance) + 2) << "of the crowd's " << FullCrowd;
    EXPECT_LT(waited, 5.0);
}

// A crowd refused while the pool is full, and all the while the known clients' work never lets up: the refusals still
// close, so the acceptor takes the connections behind them and a player is answered. Were the refusals to wait behind
// that work for their turns, the allowance would stay full and the player would wait unanswered in the kernel's queue.
TEST_F(AcceptorTurns, RefusalsCloseWhileKnownWorkNeverLetsUp)
{
    constexpr int Refused = static_cast<int>(server::HttpServer::RefusalAllowance) + 72;
    const HeldPool held = ServeAFullPoolWithACrowdAndAPlayerBehind(Refused);
    ASSERT_FALSE(HasFailure());
    RawConnection& player = *held.player;
    KeepKnownWorkComing();
    Release();
    const std::string heard = player.ReceiveAtMost(12, 5);
    EXPECT_TRUE(heard.starts_with("HTTP/1.1 200")) << "the acceptor was held back: " << heard;
    for (const auto& connection : held.crowd)
        ASSERT_TRUE(connection->ReceiveAtMost(12, 5).starts_with("HTTP/1.1 503"));
}

// On a share of the descriptors too small for the whole allowance beside a pool, a crowd refused by the full pool
// holds no more than the share: the pool's connections and the refusals still closing together.
TEST_F(AcceptorTurns, ACrowdOnASmallShareHoldsNoMoreThanTheShare)
{
    server::DescriptorBudget budget;
    budget.Api = 48;
    const auto pool = static_cast<int>(budget.ApiConnections());
    Serve(pool, budget.ApiRefusals());
    const int idle = OpenDescriptors();
    // Each holder in a network of its own, the first in the crowd's, so that the crowd's network holds its one place
    // and takes no turns among the holders' networks: every one of the crowd is refused.
    const auto holders = HoldersOfThePool(pool, [](int n) { return engine::Format("127.0.{}.1", 10 + n); });
    ASSERT_FALSE(HasFailure());
    // Each holder is a descriptor of the server's and one of its client's, both in this process.
    const int held = OpenDescriptors() - idle - pool;

    const int beyond = DescriptorsBeyondWhileACrowdIsRefused();
    RecordProperty("beyond", beyond);
    // With the whole allowance, 128 of the crowd's at once beside the pool's 24 (152 in all).
    EXPECT_LE(held + beyond, static_cast<int>(budget.Api) + 2) << "of the crowd's " << Crowd;
}

// The store's pool, shared by the same rule, and the allowance for its refusals still closing fit the store's share of
// the process's descriptors together: a crowd refused by its full pool holds no more beside it than that share leaves.
TEST_F(AcceptorTurns, ACrowdAtTheFullStoreHoldsNoMoreThanItsShare)
{
    ServeStore();
    const int idle = OpenDescriptors();
    // Each holder in a network of its own, the first in the crowd's, so that every one of the crowd is refused.
    const auto pool = static_cast<int>(server::store::StoreServer::MaxConnections);
    // The store knows no such path, and keeps the connection open once it has said so.
    const auto holders = HoldersOfThePool(
        pool, [](int n) { return engine::Format("127.{}.{}.1", n / 200, 10 + n % 200); }, "HTTP/1.1 404");
    ASSERT_FALSE(HasFailure());
    const int held = OpenDescriptors() - idle - pool;

    const int beyond = DescriptorsBeyondWhileACrowdIsRefused();
    RecordProperty("held", held);
    RecordProperty("beyond", beyond);
    EXPECT_EQ(held, pool);
    EXPECT_LE(held + beyond, static_cast<int>(server::DescriptorBudget::WantedStore) + 2) << "of the crowd's " << Crowd;

    // A buyer from a network that holds nothing still takes a place in the full pool, the idlest of a network's.
    RawConnection buyer(Port, "127.3.0.2");
    ASSERT_TRUE(buyer.Send(Request));
    EXPECT_TRUE(buyer.ReceiveAtMost(12, 5).starts_with("HTTP/1.1 404"));
}

// A connection given up while its request is being answered keeps its descriptor until the answer is sent, within that
// answer's own bounds, and is not counted among those closing: else a client whose requests are slow to answer, each
// new connection taking its own idlest's place in a full pool, would fill the acceptor's allowance and hold it back for
// everyone until its answers came.
TEST_F(AcceptorTurns, ConnectionsGivenUpWhileAnsweredHoldNoneBackFromTheAcceptor)
{
    constexpr int Pool = 16;
    constexpr int Asking = Pool + static_cast<int>(server::HttpServer::RefusalAllowance) + 16;
    IsAnswerHeld = true;
    Serve(Pool);
    std::vector<std::unique_ptr<RawConnection>> asking;
    for (int n = 0; n < Asking; ++n)
    {
        asking.push_back(std::make_unique<RawConnection>(Port, "127.0.40.2"));
        ASSERT_TRUE(asking.back()->IsConnected()) << n;
        ASSERT_TRUE(asking.back()->Send(Request)) << n;
        // Its request read before the next takes its place: one still waiting for its request would close at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    RawConnection bystander(Port, "127.0.99.2");
    ASSERT_TRUE(bystander.IsConnected());
    ASSERT_TRUE(bystander.Send("GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const std::string heard = bystander.ReceiveAtMost(12, 5);
    EXPECT_TRUE(heard.starts_with("HTTP/1.1 404")) << "the acceptor was held back: " << heard;
    Answer();
}

// A storm of newcomers from many crowded networks, each of whose connections has its request waiting, and a client
// from elsewhere that connects and asks behind them: its steps go ahead of theirs in the network thread's lines, so its
// request is carried out after a few of theirs, however many networks there are. In one line for all, where each
// network's turn comes round, it waits for a step of every one of the crowd's networks first.
TEST_F(AcceptorTurns, AFreshClientIsServedBeforeMostOfAStormOfNewcomersFromManyNetworks)
{
    constexpr int Networks = 200;
    constexpr int Rounds = 5;
    Serve(server::HttpServer::MaxConnections);
    // One connection of each network first, which holds no more than its network's share, then the rest, each of
    // which finds its network holding more than its share: a newcomer of a crowded network, as one reconnecting in a
    // storm is.
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int round = 0; round < Rounds; ++round)
        for (int network = 0; network < Networks; ++network)
        {
            crowd.push_back(std::make_unique<RawConnection>(Port, engine::Format("127.1.{}.{}", network, 2 + round)));
            ASSERT_TRUE(crowd.back()->IsConnected()) << round << ' ' << network;
        }
    // Every connection has been taken in and waits for its request.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    Hold();
    for (size_t i = Networks; i < crowd.size(); ++i)
        ASSERT_TRUE(crowd[i]->Send(Request));
    RawConnection fresh(Port);
    ASSERT_TRUE(fresh.IsConnected());
    ASSERT_TRUE(fresh.Send(
        engine::Format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{{}}", WatchedPath)));
    Release();
    ASSERT_TRUE(fresh.ReceiveAtMost(12, 20).starts_with("HTTP/1.1 200"));
    const int before = HandledBeforeWatched;
    RecordProperty("handledBefore", before);
    // In one line for all, 200 or so of the crowd's 800 requests first, one of each network; as it is, a few.
    EXPECT_LT(before, Networks / 8) << "of the crowd's " << crowd.size() - Networks << " requests came first";
    crowd.erase(crowd.begin(), crowd.begin() + Networks);
    ExpectEachHears(crowd, "HTTP/1.1 200");
}

// A full pool of networks that hold one connection each, every one admitted and waiting for its request, and newcomers
// from fresh networks, each of which takes the idlest place before that one's request has been read: each client, of
// the pool's holders as of the newcomers, reads an answer or the server's busy refusal, never a connection closed under
// the request it was about to send. The first 16 newcomers displace the holders as they wait; the later ones displace
// the newcomers before them, before their first step.
TEST_F(AcceptorTurns, NewcomersDisplacedBeforeTheirRequestsAreReadAreToldTheServerIsBusy)
{
    constexpr int Pool = 16;
    constexpr int Newcomers = 40;
    Serve(Pool);
    auto clients = Connected(Pool, [](int n) { return engine::Format("127.0.{}.2", 60 + n); });
    // All of them admitted and waiting for their requests, which come only once every newcomer has been taken in.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Hold();
    for (auto& newcomer : Connected(Newcomers, [](int n) { return engine::Format("127.0.{}.2", 100 + n); }))
        clients.push_back(std::move(newcomer));
    Release();
    for (const auto& client : clients)
        client->Send(Request);
    int holdersBusy = 0;
    int closed = 0;
    for (size_t n = 0; n < clients.size(); ++n)
    {
        const std::string heard = clients[n]->ReceiveAtMost(4096, 10);
        const bool isAnswered = heard.starts_with("HTTP/1.1 200");
        const bool isBusy = heard.starts_with("HTTP/1.1 503") && heard.find("SRV002") != std::string::npos;
        closed += heard.empty();
        holdersBusy += n < Pool && isBusy;
        EXPECT_TRUE(isAnswered || isBusy) << n << ": " << (heard.empty() ? "closed with no answer" : heard);
        if (heard.empty())
            break;
    }
    RecordProperty("closed", closed);
    RecordProperty("holdersBusy", holdersBusy);
    // Every holder displaced while it waited, which a displacement that closes at once leaves unanswered.
    EXPECT_EQ(holdersBusy, Pool);
}

// Connections that have asked leave to send their bodies, displaced by a crowd's newcomers from fresh networks as the
// server writes that leave or once it has: each client reads the leave and then the server's busy refusal, or the
// refusal alone, never a connection closed under its request nor a second refusal. The one left in its place sends its
// body and is answered.
TEST_F(AcceptorTurns, ConnectionsDisplacedAsTheyAreLetSendTheirBodiesAreToldTheServerIsBusy)
{
    constexpr int Pool = 16;
    constexpr std::string_view Leave = "HTTP/1.1 100 Continue\r\n\r\n";
    Serve(Pool);
    // One network holds the whole pool, so that each newcomer of a fresh one takes one of its places.
    const auto holders = Connected(Pool, [](int n) { return engine::Format("127.0.60.{}", 2 + n); });
    // Every holder admitted and waiting (the front's one thread has run past their admissions), then its header sent
    // as the newcomers come, so that the server reads it and writes its leave while they take its network's places:
    // some are displaced in the middle of that write, and the rest before or after it.
    Hold();
    Release();
    for (const auto& holder : holders)
        ASSERT_TRUE(holder->Send("POST /api/home/home HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
                                 "Content-Length: 2\r\n\r\n"));
    const auto newcomers = Connected(Pool - 1, [](int n) { return engine::Format("127.0.{}.2", 100 + n); });
    // Well within a request's grace, every holder sends its body: those refused drop it unread.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const auto& holder : holders)
        holder->Send("{}");
    int refused = 0;
    int leftInPlace = 0;
    for (int n = 0; n < Pool; ++n)
    {
        std::string heard = holders[n]->ReceiveUntilClosed(1.5);
        if (heard.starts_with(Leave))
            heard.erase(0, Leave.size());
        const bool isAnswered = heard.starts_with("HTTP/1.1 200") && !holders[n]->WasClosedByPeer();
        const bool isBusy = heard.starts_with("HTTP/1.1 503") && heard.find("SRV002") != std::string::npos &&
                            heard.find("HTTP/1.1", 1) == std::string::npos;
        leftInPlace += isAnswered;
        refused += isBusy;
        EXPECT_TRUE(isAnswered || isBusy) << n << ": " << (heard.empty() ? "closed with no answer" : heard);
    }
    EXPECT_EQ(refused, Pool - 1);
    EXPECT_EQ(leftInPlace, 1);
}

// A full pool of networks holding one each, and a crowd of more networks than places whose newcomers each take a place
// in turn: a player's connection opened while the crowd comes is not the next to go, and its request, sent once three
// of the crowd's have been let in and answered after it, is answered, every round.
TEST_F(AcceptorTurns, AFreshConnectionOutlastsACrowdsNextNewcomers)
{
    constexpr int Pool = 32;
    constexpr int Rounds = 6;
    constexpr int NewcomersARound = 3;
    Serve(Pool);
    const auto holders = HoldersOfThePool(Pool, [](int n) { return engine::Format("127.3.{}.2", n); });
    std::vector<std::unique_ptr<RawConnection>> crowd;
    int answered = 0;
    for (int round = 0; round < Rounds; ++round)
    {
        RawConnection fresh(Port, engine::Format("127.4.{}.2", round));
        ASSERT_TRUE(fresh.IsConnected()) << round;
        // Each of the crowd's newcomers is let in after the player's, and answered before its request is sent.
        for (int n = 0; n < NewcomersARound; ++n)
        {
            crowd.push_back(
                std::make_unique<RawConnection>(Port, engine::Format("127.5.{}.2", round * NewcomersARound + n)));
            ASSERT_TRUE(crowd.back()->Send(Request)) << round << ' ' << n;
            EXPECT_TRUE(crowd.back()->ReceiveAtMost(12, 5).starts_with("HTTP/1.1 200")) << round << ' ' << n;
        }
        fresh.Send(Request);
        const std::string heard = fresh.ReceiveAtMost(4096, 5);
        answered += heard.starts_with("HTTP/1.1 200");
        EXPECT_TRUE(heard.starts_with("HTTP/1.1 200")) << round << ": " << heard;
    }
    RecordProperty("answered", answered);
}

// A pool full of a crowded network's newcomers, whose first steps wait in the newcomers' line, while the known clients'
// work never lets up; fresh networks' newcomers take their places until the allowance is full, and more come behind
// them. The ones given up close at once rather than in the newcomers' rare turns, so the acceptor soon takes the rest:
// counted by the known work's steps that ran on the one network thread before every connection had taken its first
// step. Left in that line, each given-up connection waits for a newcomer's turn, which comes after 16 known steps,
// while the rest wait behind them in the kernel's queue.
TEST_F(AcceptorTurns, ConnectionsGivenUpBeforeTheirFirstStepsHoldTheAcceptorBackForNoTurns)
{
    constexpr int Pool = 16;
    constexpr size_t Allowance = 8;
    constexpr int Fresh = 2 * static_cast<int>(Allowance);
    constexpr int All = Pool + Fresh;
    std::atomic<int> firstSteps = 0;
    std::atomic<int> knownStepsBeforeAll = -1;
    FirstSteps = [&](std::uint64_t, const std::function<void()>& step) {
        step();
        if (++firstSteps == All)
            knownStepsBeforeAll = KnownSteps.load();
    };
    Serve(Pool, Allowance);
    Hold();
    std::vector<std::unique_ptr<RawConnection>> connections;
    const auto connect = [&](const std::string& address) {
        connections.push_back(std::make_unique<RawConnection>(Port, address));
        EXPECT_TRUE(connections.back()->IsConnected()) << address;
    };
    connect("127.0.30.2");
    for (int n = 0; n < Pool - 1; ++n)
        connect(engine::Format("127.0.10.{}", 2 + n));
    for (int n = 0; n < Fresh; ++n)
        connect(engine::Format("127.0.{}.2", 40 + n));
    ASSERT_FALSE(HasFailure());
    KeepKnownWorkComing();
    Release();
    for (int n = 0; n < 500 && firstSteps < All; ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(firstSteps, All);
    const int before = knownStepsBeforeAll;
    RecordProperty("knownStepsBefore", before);
    // Left in the newcomers' line, some 830.
    EXPECT_LT(before, 16 * (Pool - 1) / 2);
}
