// How long the local server takes to answer a quest's start and its finish over loopback HTTP: for one client, for
// many at once, and for one client among a crowd of slow connections.
#include "core/ServerListeners.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "net/api/records/AccountRecords.h"
#include "net/api/records/BattleRecords.h"
#include "net/api/records/CommonRecords.h"
#include "net/api/records/EditRecords.h"
#include "server/RawConnection.h"
#include "tools/bench/FrameSamples.h"
#include "tools/bench/QuickRun.h"

#include <httplib.h>
#include <sys/resource.h>

#include <thread>

namespace quest_server_bench
{
constexpr int FirstQuest = 1;
constexpr float PatienceSeconds = 30;
constexpr int ConcurrentClients = 50;
const int RoundsPerClient = bench::Runs(100, 2);
// Also decides how far QuestsAmidSlowConnections sets the limit on open descriptors.
const size_t SlowConnections = static_cast<size_t>(bench::Runs(1000, 30));
// Another server program to measure, such as the build before a change, side by side.
constexpr const char* ServerVariable = "VANTORIN_BENCH_SERVER";

std::filesystem::path ServerProgram()
{
    // A variable that is set but empty counts as unset, and the server beside this program is
    // used.
    const char* other = std::getenv(ServerVariable);
    return other && *other ? std::filesystem::path(other) : engine::ProgramFolder() / "vantorin-server";
}

/// A vantorin-server of its own, on a fresh database.
class QuestServer
{
public:
    QuestServer()
    {
        // Port 0 lets the system pick a free port, which is why the address has to be read back
        // from the process below. The seed is the same for every server started here.
        _Process = engine::ChildProcess::Start(
            ServerProgram(), {"--data", _Folder.string(), "--port", "0", "--seed", "1", "--debug-api"});
        const std::optional<ServerListeners> listeners = ServerListeners::Read(*_Process, PatienceSeconds);
        if (!listeners)
            throw std::runtime_error("The server did not start");
        Url = listeners->Url(ServerListeners::Api);
        Port = listeners->Port(ServerListeners::Api);
    }

    ~QuestServer()
    {
        // The server has to be gone before its database folder is removed.
        _Process.reset();
        std::filesystem::remove_all(_Folder);
    }

    std::string Url;
    int Port = 0;

private:
    std::filesystem::path _Folder =
        std::filesystem::temp_directory_path() / ("vantorin-bench-server-" + engine::NewGuid());
    std::unique_ptr<engine::ChildProcess> _Process;
};

/// One player on a connection of its own.
class Player
{
public:
    // The order matters: registering yields the device id, the device id and the same secret yield
    // the token, and signing up sends that token. The first two requests go out while the token is
    // still empty.
    Player(const QuestServer& server, const std::string& name) : _Http(server.Url)
    {
        // Otherwise small writes could be held back to be merged, and that delay would be counted
        // as the server's.
        _Http.set_tcp_nodelay(true);
        const std::string secret = "a-long-enough-secret-of-" + name;
        const auto device = Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = secret});
        _Token = Ask<api::AccessTokenReply>("/auth/accesstoken",
                                            api::AccessTokenSend{.device_id = device.device_id, .secret_key = secret})
                     .access_token;
        Ask<api::Empty>("/api/player/signup", api::SignupSend{.name = name, .is_tutorial_clear = true});
        // This first call sells nothing: it notes the equipment the player begins with.
        SellDrops();
    }

    /// The body of the answer; throws with it unless the request succeeds.
    std::string Post(const std::string& path, const std::string& body)
    {
        const httplib::Headers headers = {{"Authorization", "velmar " + _Token}};
        const auto result = _Http.Post(path, headers, body, "application/json");
        // Without an answer there is no status or body to read, so the result itself is tested
        // first.
        if (!result || result->status != 200)
            throw std::runtime_error(path + " failed: " + (result ? result->body : "no answer"));
        return result->body;
    }

    template <class Reply, class Send>
    Reply Ask(const std::string& path, const Send& send)
    {
        const std::string body = Post(path, engine::ToJson(send).Dump());
        Reply reply;
        // An empty body leaves the reply at its defaults, so a route that answers with nothing can
        // be asked too.
        if (!body.empty())
            engine::FromJson(engine::Json::Parse(body).value(), reply);
        return reply;
    }

    /// A quest's start and its finish, each timed.
    void PlayQuest(bench::FrameSamples& starts, bench::FrameSamples& finishes)
    {
        // Prepared before the clock starts, so that building the report is not timed.
        api::QuestFinishSend report;
        report.quest_id = FirstQuest;
        const auto start = bench::FrameSamples::Clock::now();
        Ask<api::QuestStartReply>("/api/quest/start", api::QuestStartSend{FirstQuest, 1});
        // One reading ends the first sample and begins the second. Both include encoding the
        // request and decoding the reply, not just the server's work.
        const auto started = bench::FrameSamples::Clock::now();
        starts.Add(started - start);
        Ask<api::QuestFinishReply>("/api/quest/finish", report);
        finishes.Add(bench::FrameSamples::Clock::now() - started);
        // As a player would, so that the box, and with it the player's record, keeps its size over many quests.
        if (++_QuestsSinceSale == QuestsBetweenSales)
            SellDrops();
    }

private:
    static constexpr int QuestsBetweenSales = 100;

    // Works by comparison: whatever the home reply lists that is not among the remembered ids is a
    // drop. While nothing is remembered, every piece lands in the list, and that list is
    // remembered instead of sold.
    void SellDrops()
    {
        _QuestsSinceSale = 0;
        const auto home = Ask<api::HomeReply>("/api/home/home", api::Empty());
        std::vector<std::string> drops;
        for (const PacketObjectDataEquipment& piece : home.equipments)
            if (!_FirstEquipment.contains(piece.id))
                drops.push_back(piece.id);
        if (_FirstEquipment.empty())
            _FirstEquipment.insert(drops.begin(), drops.end());
        else if (!drops.empty())
            Ask<api::Empty>("/api/equipment/sell", api::EquipmentIds{drops});
    }

    httplib::Client _Http;
    std::string _Token;
    // Ids of the pieces that are never sold; filled once and only compared against after that.
    std::set<std::string> _FirstEquipment;
    int _QuestsSinceSale = 0;
};

// The iteration time lumps a quest's two requests together; these counters tell them apart.
// Percentile takes a fraction, so 0.99 is the 99th percentile.
void Report(benchmark::State& state, const bench::FrameSamples& starts, const bench::FrameSamples& finishes)
{
    state.counters["start_median_ms"] = starts.Percentile(0.5);
    state.counters["finish_median_ms"] = finishes.Percentile(0.5);
    state.counters["start_p99_ms"] = starts.Percentile(0.99);
    state.counters["finish_p99_ms"] = finishes.Percentile(0.99);
}

void QuestStartAndFinish(benchmark::State& state)
{
    bench::FrameSamples starts;
    bench::FrameSamples finishes;
    try
    {
        // Declared before the player, so the player's connection closes before the server is
        // stopped.
        const QuestServer server;
        Player player(server, "ベンチ");
        for (auto _ : state)
        {
            const auto start = bench::FrameSamples::Clock::now();
            player.PlayQuest(starts, finishes);
            state.SetIterationTime(bench::SecondsSince(start));
        }
    }
    catch (const std::exception& error)
    {
        return state.SkipWithError(error.what());
    }
    Report(state, starts, finishes);
}

// Every client plays its own player's quests, all at once: each starts a quest every `period` milliseconds, or, with a
// period of 0, as soon as it is answered.
void ConcurrentQuests(benchmark::State& state)
{
    const auto period = std::chrono::milliseconds(state.range(0));
    bench::FrameSamples starts;
    bench::FrameSamples finishes;
    // Sums the measured time of the iterations alone, leaving out sign-up and merging, as the
    // divisor for the request rate.
    double seconds = 0;
    try
    {
        const QuestServer server;
        std::vector<std::unique_ptr<Player>> players;
        // The players sign up before the measured loop, each under its own name and on its own
        // connection.
        for (int i = 0; i < ConcurrentClients; ++i)
            players.push_back(std::make_unique<Player>(server, engine::Format("ベンチ{}", i)));
        for (auto _ : state)
        {
            // Each thread writes only to its own slot, so the samples need no lock; they are
            // merged once the threads are done.
            std::vector<bench::FrameSamples> clientStarts(players.size());
            std::vector<bench::FrameSamples> clientFinishes(players.size());
            std::atomic<int> failures = 0;
            const auto start = bench::FrameSamples::Clock::now();
            {
                // Leaving this block joins the threads. The elapsed time therefore reaches to the
                // last client's last answer, and the failures and samples are read when nobody
                // writes them any more.
                std::vector<std::jthread> clients;
                for (size_t i = 0; i < players.size(); ++i)
                    clients.emplace_back([&, i] {
                        // An exception that left the thread would end the whole program, so it is
                        // counted here and that client stops playing.
                        try
                        {
                            const auto begin = bench::FrameSamples::Clock::now();
                            for (int round = 0; round < RoundsPerClient; ++round)
                            {
                                // Rounds are due at fixed times from the beginning, not a pause
                                // after the last answer: with a period of 50, round 3 is due at
                                // 150 ms. A client that is late starts at once and catches up.
                                // With a period of 0 the time has always come.
                                std::this_thread::sleep_until(begin + round * period);
                                players[i]->PlayQuest(clientStarts[i], clientFinishes[i]);
                            }
                        }
                        catch (const std::exception&)
                        {
                            ++failures;
                        }
                    });
            }
            const double elapsed = bench::SecondsSince(start);
            if (failures > 0)
                return state.SkipWithError("a client's request failed");
            seconds += elapsed;
            state.SetIterationTime(elapsed);
            for (size_t i = 0; i < players.size(); ++i)
            {
                starts.Add(clientStarts[i]);
                finishes.Add(clientFinishes[i]);
            }
        }
    }
    catch (const std::exception& error)
    {
        return state.SkipWithError(error.what());
    }
    Report(state, starts, finishes);
    // Each quest adds one start and one finish, so the two counts together are the timed requests;
    // sign-ups and sales are left out. With 100 rounds, 50 clients make 10,000 requests an
    // iteration, which over 5 seconds would give 2,000 a second.
    state.counters["requests_per_s"] = static_cast<double>(starts.Count() + finishes.Count()) / seconds;
}

// One client's quests while a thousand connections idle, stall half-way through a request or trickle one byte at a
// time; each of those is reopened as soon as the server closes it.
void QuestsAmidSlowConnections(benchmark::State& state)
{
    bench::FrameSamples starts;
    bench::FrameSamples finishes;
    try
    {
        // Each slow connection takes a descriptor here and another in the server. 1,000 of them
        // ask for 1,256, capped at the hard limit. This comes before the server starts because a
        // child process inherits the limit.
        rlimit limit = {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, SlowConnections + 256);
        setrlimit(RLIMIT_NOFILE, &limit);

        const QuestServer server;
        Player player(server, "ベンチ");
        std::vector<std::unique_ptr<RawConnection>> crowd;
        // Breaks off inside a header's name, so the server cannot reach the end of the headers.
        const std::string stalled = "POST /api/home/home HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le";
        // The index decides the kind: of 3, 4 and 5, the first idles, the second stalls and the
        // third trickles. Reopening under the same index keeps the mix.
        const auto open = [&](size_t index) {
            auto connection = std::make_unique<RawConnection>(server.Port);
            if (index % 3 == 1)
                connection->Send(stalled);
            return connection;
        };
        for (size_t i = 0; i < SlowConnections; ++i)
            crowd.push_back(open(i));
        // Declared after the crowd, so it is stopped and joined before the connections it uses are
        // destroyed. Once it runs, no other thread touches the crowd.
        std::jthread trickle([&](const std::stop_token& stop) {
            while (!stop.stop_requested())
            {
                for (size_t i = 0; i < crowd.size(); ++i)
                    if (crowd[i]->IsClosedByPeer())
                        crowd[i] = open(i);
                    else if (i % 3 == 2)
                        crowd[i]->Send("X");
                // One pass at most every 200 ms, so a trickling connection sends no more than
                // about five bytes a second.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
        for (auto _ : state)
        {
            const auto start = bench::FrameSamples::Clock::now();
            player.PlayQuest(starts, finishes);
            state.SetIterationTime(bench::SecondsSince(start));
        }
    }
    catch (const std::exception& error)
    {
        return state.SkipWithError(error.what());
    }
    Report(state, starts, finishes);
    // The slowest single request of either kind, since a stall that hits one quest hardly shows in
    // a median.
    state.counters["max_ms"] = std::max(starts.Percentile(1), finishes.Percentile(1));
}

BENCHMARK(QuestStartAndFinish)->Iterations(bench::Runs(200))->UseManualTime()->Unit(benchmark::kMillisecond);
// A quest every 50 ms for each of 50 clients offers 2,000 requests a second; 0 is flat out.
BENCHMARK(ConcurrentQuests)
    ->Arg(50)
    ->Arg(0)
    ->Iterations(bench::Runs(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Long enough that the trickling connections meet their deadline and are opened again.
void ForTwelveSeconds(benchmark::internal::Benchmark* measure)
{
    // With a minimum time instead of a count, the library may call the benchmark again with more
    // iterations until the time is reached, and each call sets up its own server and crowd. The
    // twelve seconds are counted in the manual times, not in that setting up.
    if (bench::IsQuickRun())
        measure->Iterations(1);
    else
        measure->MinTime(12);
}
BENCHMARK(QuestsAmidSlowConnections)->Apply(ForTwelveSeconds)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace quest_server_bench
