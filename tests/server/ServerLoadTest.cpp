#include "engine/assets/ContentLayout.h"
#include "engine/assets/PackedContent.h"
#include "engine/platform/TextFormat.h"
#include "net/api/records/BattleRecords.h"
#include "server/RawConnection.h"
#include "server/ServerProcess.h"
#include "server/core/HttpConnection.h"
#include "server/core/HttpServer.h"
#include "server/core/Refusal.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <latch>
#include <sstream>
#include <thread>

class ServerLoad : public ServerProcess
{
protected:
    using Clock = std::chrono::steady_clock;
    // Well short of the time that a connection is given for its request, and well beyond a loaded machine's stalls.
    static constexpr double HeldUpMilliseconds = server::HttpServer::RequestSeconds * 1000 / 3.0;
    // The kernel hands the server a connection that has sent nothing only once its wait for the client's first bytes
    // is over, at its next resend of the handshake's answer: 3 s for 2 s, and a moment for a loaded machine.
    static constexpr auto SilentHandedOver = std::chrono::milliseconds(3500);

    static double MillisecondsSince(Clock::time_point start)
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // The slowest of a few home requests, each on the connection that the fixture keeps.
    double SlowestHome(int count)
    {
        double slowest = 0;
        for (int i = 0; i < count; ++i)
        {
            const auto start = Clock::now();
            EXPECT_EQ(Post("/api/home/home").Status, 200);
            slowest = std::max(slowest, MillisecondsSince(start));
        }
        return slowest;
    }

    // A request for the player's home, whole, to be sent on a raw connection.
    std::string HomeRequest() const
    {
        return engine::Format("POST /api/home/home HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: velmar {}\r\n"
                              "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{{}}",
                              Token);
    }

    // The head of a request whose body of `length` bytes is still to come.
    static std::string BodyToCome(size_t length)
    {
        return engine::Format("POST /api/home/home HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                              "Content-Length: {}\r\n\r\n",
                              length);
    }

    // Strangers' addresses, none of them in the test's own 127.0.0.0/24: all in one /24, or each in one of its own.
    static std::string StrangerAddress(int n, bool isEachInAPrefix)
    {
        return isEachInAPrefix ? engine::Format("127.{}.{}.2", 10 + n / 200, n % 200)
                               : engine::Format("127.0.10.{}", 2 + n % 250);
    }

    // A crowd of strangers opens more connections than the server holds, from `addresses` addresses, and keeps them
    // idle; a client that had its connection first keeps it, and a newcomer is answered at once.
    void CrowdAround(int addresses, bool isEachInAPrefix)
    {
        constexpr int Beyond = 600;
        AllowDescriptors(server::HttpServer::MaxConnections + Beyond + 256);
        RawConnection bystander(Port);
        ASSERT_TRUE(bystander.IsConnected());
        ASSERT_TRUE(bystander.Send(HomeRequest()));
        ASSERT_TRUE(bystander.ReceiveUntilClosed(2).starts_with("HTTP/1.1 200")) << "before the crowd";

        std::vector<std::unique_ptr<RawConnection>> crowd;
        const auto crowdCame = Clock::now();
        for (int i = 0; i < server::HttpServer::MaxConnections + Beyond; ++i)
        {
            crowd.push_back(std::make_unique<RawConnection>(Port, StrangerAddress(i % addresses, isEachInAPrefix)));
            ASSERT_TRUE(crowd.back()->IsConnected()) << i;
        }
        const auto start = Clock::now();
        httplib::Client fresh(Url);
        const auto answer =
            fresh.Post("/api/home/home", {{"Authorization", "velmar " + Token}}, "{}", "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_LT(MillisecondsSince(start), HeldUpMilliseconds);

        // The strangers' newest connections took the places of their own oldest, or were told that the server is busy.
        ASSERT_TRUE(bystander.Send(HomeRequest()));
        EXPECT_TRUE(bystander.ReceiveUntilClosed(2).starts_with("HTTP/1.1 200")) << "the bystander's connection";
        // The crowd's silent connections are the server's once the kernel hands them over, and its surplus is cut as
        // the server takes them. None of them is closed for its silence before its request's time is up, which comes
        // no sooner than that after the first of them came.
        ASSERT_TRUE(RawConnection::AwaitHandedOver(Port)) << "the kernel kept the crowd's connections back";
        const auto cutBy = crowdCame + std::chrono::seconds(server::HttpServer::RequestSeconds);
        int open = 0;
        for (;;)
        {
            open = 0;
            for (const auto& connection : crowd)
                open += !connection->IsGone();
            if (open <= server::HttpServer::MaxConnections - 1 || Clock::now() > cutBy)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_LE(open, server::HttpServer::MaxConnections - 1);
        EXPECT_GE(open, server::HttpServer::MaxConnections - Beyond) << "the crowd holds the rest";
    }

    struct Homes
    {
        double median = 0;
        double slowest = 0;
        bool isEveryAnswered = true;
    };

    // The median and the slowest time of a player's home, asked 20 times a second for that long, each on a connection
    // of its own, and whether all were answered.
    Homes HomesFor(std::chrono::milliseconds time) const
    {
        std::vector<double> times;
        bool isEveryAnswered = true;
        for (const auto start = Clock::now(); Clock::now() - start < time;)
        {
            const auto asked = Clock::now();
            httplib::Client http(Url);
            http.set_read_timeout(std::chrono::seconds(10));
            const auto answer =
                http.Post("/api/home/home", {{"Authorization", "velmar " + Token}}, "{}", "application/json");
            isEveryAnswered = isEveryAnswered && answer && answer->status == 200;
            times.push_back(MillisecondsSince(asked));
            std::this_thread::sleep_until(asked + std::chrono::milliseconds(50));
        }
        const double slowest = std::ranges::max(times);
        std::ranges::nth_element(times, times.begin() + times.size() / 2);
        return {times[times.size() / 2], slowest, isEveryAnswered};
    }

    // Strangers hold slow bodies on more connections than the server holds, from `addresses` addresses, each one that
    // the server closes opened again at once; a player is answered about as quickly as without them, on the median,
    // and none of its requests waits for a second.
    void SlowBodiesAround(int addresses)
    {
        constexpr int Crowd = server::HttpServer::MaxConnections + 600;
        constexpr auto Watched = std::chrono::milliseconds(3000);
        AllowDescriptors(Crowd + 256);
        const Homes before = HomesFor(Watched);
        const double alone = before.median;
        ASSERT_TRUE(before.isEveryAnswered);

        std::atomic<bool> isDone = false;
        std::atomic<int> reopened = 0;
        std::jthread strangers([&] {
            std::vector<std::unique_ptr<RawConnection>> crowd(Crowd);
            const std::string head = BodyToCome(100000);
            while (!isDone)
                for (int i = 0; i < Crowd && !isDone; ++i)
                    if (!crowd[i] || crowd[i]->IsClosedByPeer())
                    {
                        crowd[i] = std::make_unique<RawConnection>(Port, StrangerAddress(i % addresses, true));
                        crowd[i]->Send(head);
                        ++reopened;
                    }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const Homes during = HomesFor(Watched);
        const double amid = during.median;
        isDone = true;
        EXPECT_TRUE(during.isEveryAnswered);
        // Before a group new to a line of the network threads took its turn from when it came, a connection whose
        // next step joined its group as it ran waited behind every newcomer after it, its deadline's timer with it:
        // 4.1 s and 27.9 s in one run beside slow clients from 4,100 /24s on a loaded machine.
        EXPECT_LT(during.slowest, 1000) << "alone " << alone << " ms on the median";
        // A server that walked its connections for each newcomer kept the player waiting some 650 ms on the median;
        // the strangers' reconnecting, some 9,000 a second, still costs the server's threads something, 2 ms on a
        // quiet machine and up to about 120 ms beside the other crowd tests on a loaded one.
        EXPECT_LT(amid, alone + 300) << "alone " << alone << " ms, " << reopened << " strangers' connections";
        RecordProperty("alone", std::to_string(alone));
        RecordProperty("amid", std::to_string(amid));
        RecordProperty("slowest", std::to_string(during.slowest));
    }

    // A holder of each place for a large body, each from a network of its own (`HolderAddress`) with its body nearly
    // whole, so that it is at the least rate until the request's deadline; all of them read by the time this returns.
    void HoldEveryLargeBodyPlace(std::vector<std::unique_ptr<RawConnection>>& holders) const
    {
        for (int n = 0; n < server::HttpServer::LargeBodies; ++n)
        {
            holders.push_back(std::make_unique<RawConnection>(Port, HolderAddress(n)));
            ASSERT_TRUE(holders.back()->Send(BodyToCome(200000) + std::string(190000, ' ')));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    static std::string HolderAddress(int n) { return engine::Format("127.{}.0.2", 10 + n); }

    // Connections that send nothing, `count` of them, all taken by the server. The kernel hands each over once its wait
    // for a first word is over, in the order of its timers rather than quite that in which they came, so the first is
    // opened a second before the others, far beyond its timers' coarseness, which makes it surely the idlest; and no
    // more than that, since each must still be waiting for its request when the test's newcomer comes. Nothing when
    // the kernel kept some back.
    std::optional<std::vector<std::unique_ptr<RawConnection>>> OpenIdle(int count) const
    {
        std::vector<std::unique_ptr<RawConnection>> idle;
        idle.push_back(std::make_unique<RawConnection>(Port));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        while (idle.size() < static_cast<size_t>(count))
            idle.push_back(std::make_unique<RawConnection>(Port));
        if (!RawConnection::AwaitHandedOver(Port))
            return std::nullopt;
        return idle;
    }

    static void AllowDescriptors(rlim_t count)
    {
        rlimit limit = {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::max(limit.rlim_cur, std::min(limit.rlim_max, count));
        setrlimit(RLIMIT_NOFILE, &limit);
    }

    // A quest's start and finish under one transaction id, and the finish sent again, which must get the same answer.
    static bool PlayOneQuest(httplib::Client& http, const std::string& token, const std::string& transaction)
    {
        const httplib::Headers headers = {{"Authorization", "velmar " + token}, {"X-VELMAR-TRANSACTION", transaction}};
        api::QuestFinishSend report;
        report.quest_id = 1;
        const std::string finish = server::ToText(report);
        const auto started =
            http.Post("/api/quest/start", headers, R"({"quest_id":1,"party_number":1})", "application/json");
        const auto first = http.Post("/api/quest/finish", headers, finish, "application/json");
        const auto again = http.Post("/api/quest/finish", headers, finish, "application/json");
        return started && started->status == 200 && first && first->status == 200 && again &&
               again->body == first->body;
    }
};

// Idle, stalled and trickling connections hold no thread: another client is answered as quickly as without them, and
// each of them is closed once its request has not arrived whole in time, however it trickles.
TEST_F(ServerLoad, AThousandSlowConnectionsDelayNobodyAndAreClosedInTime)
{
    constexpr int Crowd = 1000;
    constexpr auto Pause = std::chrono::milliseconds(250);
    // The silent ones are the server's only once the kernel hands them over.
    constexpr auto Watched =
        std::chrono::milliseconds(static_cast<int>((server::HttpServer::RequestSeconds + 1.5) * 1000)) +
        SilentHandedOver;
    constexpr int HomesARound = 2;
    AllowDescriptors(Crowd + 256);
    // Alone, the same rounds of requests at the same pace as amid the crowd, so that the slowest of either is taken
    // from as many requests over as long a time, and a loaded machine's stalls fall alike on both.
    double alone = 0;
    for (const auto began = Clock::now(); Clock::now() - began < Watched;)
    {
        alone = std::max(alone, SlowestHome(HomesARound));
        std::this_thread::sleep_for(Pause);
    }

    const auto start = Clock::now();
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Crowd; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(Port));
        ASSERT_TRUE(crowd.back()->IsConnected());
        if (i % 3 == 1)
            crowd.back()->Send("POST /api/home/home HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
    }
    const std::string trickled = "GET /notices HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(200, 'x');
    double slowest = 0;
    for (size_t sent = 0; Clock::now() - start < Watched; ++sent)
    {
        for (int i = 2; i < Crowd; i += 3)
            crowd[i]->Send(trickled.substr(sent % trickled.size(), 1));
        slowest = std::max(slowest, SlowestHome(HomesARound));
        std::this_thread::sleep_for(Pause);
    }

    // A server whose workers the crowd held would keep a request waiting until the crowd's requests ran out of time,
    // RequestSeconds; a third of that is left for a loaded machine's stalls.
    EXPECT_LT(slowest, alone + HeldUpMilliseconds) << "alone " << alone << " ms";
    int open = 0;
    for (const auto& connection : crowd)
        open += !connection->IsClosedByPeer();
    EXPECT_EQ(open, 0) << "of " << Crowd << " slow connections";
}

// Beyond the bound on open connections, the one that has waited longest for its client makes room.
TEST_F(ServerLoad, TheOldestIdleConnectionMakesRoomForANewOne)
{
    AllowDescriptors(server::HttpServer::MaxConnections + 256);
    auto opened = OpenIdle(server::HttpServer::MaxConnections);
    ASSERT_TRUE(opened) << "the kernel kept idle connections back";
    const auto& idle = *opened;
    const auto start = Clock::now();
    httplib::Client fresh(Url);
    const auto answer = fresh.Post("/api/home/home", {{"Authorization", "velmar " + Token}}, "{}", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // Without room made, the new one would wait until an idle one ran out of time.
    EXPECT_LT(MillisecondsSince(start), HeldUpMilliseconds);
    // Never answered, it is told the server is busy, as one refused at admission is, rather than closed unanswered.
    const std::string heard = idle.front()->ReceiveUntilClosed(2);
    EXPECT_TRUE(heard.starts_with("HTTP/1.1 503") && heard.find("SRV002") != std::string::npos) << heard;
    EXPECT_TRUE(idle.front()->WasClosedByPeer());
    EXPECT_FALSE(idle.back()->IsClosedByPeer());
}

// A connection in the middle of its answers is the last of its party's to give its place: a client that fills the
// server with idle connections while one of its own is still being sent content keeps that one, and its oldest idle
// one makes room for its newcomer.
TEST_F(ServerLoad, AConnectionBeingAnsweredIsTheLastOfItsPartysToGo)
{
    AllowDescriptors(server::HttpServer::MaxConnections + 256);
    // The largest file of the content, asked for a few times at once and read slowly: the server's writes stall.
    const auto locations = Http->Get("/dlc/locations", {{"Authorization", "velmar " + Token}});
    ASSERT_TRUE(locations);
    const std::string url = server::FromText<api::LocationsReply>(locations->body).urls.at(0);
    const auto folder = engine::PackedContentFolder() / engine::content_layout::PublicFolder;
    std::filesystem::path largest;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && (largest.empty() || entry.file_size() > std::filesystem::file_size(largest)))
            largest = entry.path();
    ASSERT_FALSE(largest.empty());
    constexpr int Asked = 16;
    const std::string get =
        engine::Format("GET {}/{} HTTP/1.1\r\nHost: here\r\n\r\n", url.substr(url.find("/content/")),
                       std::filesystem::relative(largest, folder).generic_string());
    // A slow link's small window, so that the kernels hold only a few of the answers and the server's writes stall.
    RawConnection answered(Port, "", 16 * 1024);
    std::string gets;
    for (int i = 0; i < Asked; ++i)
        gets += get;
    ASSERT_TRUE(answered.Send(gets));
    // Its client takes the answers at a few times the least pace that the server allows, from the start, so that it is
    // never cut for its pace however long the server takes to fill, and the answer in hand lasts through the filling;
    // once the newcomer is in, it takes the rest at once.
    constexpr size_t SlowBytes = 1024;
    constexpr auto SlowPeriod = std::chrono::milliseconds(100);
    static_assert(SlowBytes * 1000 / SlowPeriod.count() >= 2 * server::HttpConnection::LeastAnswerBytesPerSecond);
    int answers = 0;
    std::jthread reader([&](const std::stop_token& hurry) {
        const std::string status = "HTTP/1.1 200";
        std::string received;
        size_t searched = 0;
        const auto start = Clock::now();
        while (answers < Asked && !answered.WasClosedByPeer() && Clock::now() - start < std::chrono::seconds(120))
        {
            if (hurry.stop_requested())
                received += answered.ReceiveUntilClosed(0.1);
            else
            {
                const auto next = Clock::now() + SlowPeriod;
                received += answered.ReceiveAtMost(SlowBytes, 0.1);
                std::this_thread::sleep_until(next);
            }
            for (size_t at = received.find(status, searched); at != std::string::npos;
                 at = received.find(status, searched))
            {
                ++answers;
                searched = at + status.size();
            }
            searched = std::max(searched, received.size() - std::min(received.size(), status.size()));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    auto opened = OpenIdle(server::HttpServer::MaxConnections - 1);
    ASSERT_TRUE(opened) << "the kernel kept idle connections back";
    const auto& idle = *opened;
    httplib::Client fresh(Url);
    const auto answer = fresh.Post("/api/home/home", {{"Authorization", "velmar " + Token}}, "{}", "application/json");
    reader.request_stop();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // Every answer asked for comes, and the connection stays for the next (a displaced one would close after the answer
    // that it is sending).
    reader.join();
    EXPECT_EQ(answers, Asked);
    EXPECT_FALSE(answered.IsClosedByPeer());
    const std::string heard = idle.front()->ReceiveUntilClosed(2);
    EXPECT_TRUE(heard.starts_with("HTTP/1.1 503") && heard.find("SRV002") != std::string::npos) << heard;
    EXPECT_TRUE(idle.front()->WasClosedByPeer()) << "the oldest idle connection kept its place";
}

// Players are served at once: while one player's request waits in the server for the database, others are answered;
// and each is paid once for each quest, also when a finish is sent twice.
TEST_F(ServerLoad, PlayersAreServedAtOnceAndEachIsPaidOnce)
{
    constexpr int Players = 16;
    constexpr int Quests = 6;
    std::vector<std::string> tokens;
    for (int i = 0; i < Players; ++i)
        tokens.push_back(SignUp(engine::Format("客{}", i)));
    const std::string waiting = SignUp("待ち人");

    // Another writer holds the database, so that a quest's start, which changes the record, waits for it inside the
    // server while the test asks for other things. The others are asked only once the server has read the whole
    // start, as the kernel's queues show, so that a start still on its way cannot make a server that takes one request
    // at a time look as if it took several. A server that took one request at a time would answer nobody else until
    // the start gave up. On a machine so loaded that those answers take longer than the server waits for the
    // database, the start gives up first in a good server too: such a round shows nothing either way, and is played
    // again. A server that takes one request at a time never gets through one.
    bool isShown = false;
    for (int round = 0; round < 3 && !isShown; ++round)
    {
        SQLite::Database holder((Folder / "server.db").string(), SQLite::OPEN_READWRITE);
        holder.exec("BEGIN IMMEDIATE");
        const std::string body = R"({"quest_id":1,"party_number":1})";
        RawConnection held(Port);
        ASSERT_TRUE(held.IsConnected());
        ASSERT_TRUE(
            held.Send(engine::Format("POST /api/quest/start HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                     "Authorization: velmar {}\r\nX-VELMAR-TRANSACTION: held-{}\r\n"
                                     "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
                                     waiting, round, body.size(), body)));
        const auto sent = Clock::now();
        while (!held.IsReadByPeer(Port))
        {
            ASSERT_LT(MillisecondsSince(sent), 10000) << "the server never read the start";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int i = 0; i < 3; ++i)
        {
            httplib::Client http(Url);
            http.set_read_timeout(std::chrono::seconds(60));
            const auto answer =
                http.Post("/api/party/list", {{"Authorization", "velmar " + tokens[i]}}, "{}", "application/json");
            ASSERT_TRUE(answer && answer->status == 200) << i;
        }
        std::string heldAnswer = held.ReceiveUntilClosed(0);
        const bool wasHeldAnsweredFirst = !heldAnswer.empty();
        holder.exec("ROLLBACK");
        heldAnswer += held.ReceiveUntilClosed(60);
        if (heldAnswer.starts_with("HTTP/1.1 500"))
            continue;
        EXPECT_FALSE(wasHeldAnsweredFirst) << "the others were answered only once the waiting start was";
        EXPECT_TRUE(heldAnswer.starts_with("HTTP/1.1 200")) << heldAnswer.substr(0, 200);
        isShown = true;
    }
    EXPECT_TRUE(isShown) << "the waiting start gave up in every round before the others were answered";

    std::atomic<int> failures = 0;
    {
        std::vector<std::jthread> threads;
        for (int client = 0; client < Players; ++client)
            threads.emplace_back([&, client] {
                httplib::Client http(Url);
                http.set_read_timeout(std::chrono::seconds(60));
                for (int quest = 0; quest < Quests; ++quest)
                    failures += !PlayOneQuest(http, tokens[client], engine::Format("{}-{}", client, quest));
            });
    }
    EXPECT_EQ(failures, 0);
    for (int i = 0; i < Players; ++i)
    {
        Token = tokens[i];
        EXPECT_EQ(Home().player->total_quest_challenge_count, Quests) << i;
    }
}

// One device's requests sent at once are carried out one after the other: each start that is answered counts once,
// and none is written over by another begun from the same record.
TEST_F(ServerLoad, OneDevicesRequestsSentAtOnceAreEachCarriedOutWhole)
{
    constexpr int AtOnce = 12;
    std::atomic<int> started = 0;
    {
        std::latch ready(AtOnce);
        std::vector<std::jthread> threads;
        for (int i = 0; i < AtOnce; ++i)
            threads.emplace_back([&, i] {
                httplib::Client http(Url);
                http.set_read_timeout(std::chrono::seconds(60));
                const httplib::Headers headers = {{"Authorization", "velmar " + Token},
                                                  {"X-VELMAR-TRANSACTION", engine::Format("at-once-{}", i)}};
                ready.arrive_and_wait();
                const auto answer =
                    http.Post("/api/quest/start", headers, R"({"quest_id":1,"party_number":1})", "application/json");
                started += answer && answer->status == 200;
            });
    }
    EXPECT_GT(started, 1);
    EXPECT_EQ(Home().player->total_quest_challenge_count, started);
}

// Strangers who open more connections than the server holds take nobody's place but their own: a player's idle
// connection stays open and a newcomer is answered at once, whether the strangers come from one address or from many
// prefixes.
TEST_F(ServerLoad, AStrangersCrowdFromOneAddressLeavesABystandersConnection)
{
    CrowdAround(1, false);
}

TEST_F(ServerLoad, AStrangersCrowdFromAHundredPrefixesLeavesABystandersConnection)
{
    CrowdAround(100, true);
}

// A request that trickles in, its header or its body, is cut soon after its grace, long before its deadline; one that
// comes slowly but at more than the least rate is answered.
TEST_F(ServerLoad, ARequestThatTricklesIsCutAndASlowOneIsAnswered)
{
    using server::HttpConnection;
    constexpr double CutWithin = HttpConnection::GraceSeconds + 2.0;
    static_assert(CutWithin < server::HttpServer::RequestSeconds);
    const std::string header =
        "POST /api/home/home HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(4000, 'x');
    const std::string slowBody = "{" + std::string(6000, ' ') + "}";
    struct Trickle
    {
        std::string head;
        std::string rest;
        size_t bytesATurn;
        bool isAnswered;
    };
    // Turns of 250 ms: a byte a turn is 4 bytes a second, 600 bytes a turn 2,400.
    std::vector<Trickle> trickles = {
        {"", header, 1, false},
        {BodyToCome(100000), std::string(100000, ' '), 1, false},
        {BodyToCome(2), "{}", 0, false},
        // Some 480 bytes a second, under the least rate of a kilobyte: cut within the loop, where half that rate would
        // keep it for half a minute.
        {BodyToCome(100000), std::string(100000, ' '), 120, false},
        {engine::Format("POST /api/home/home HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: velmar {}\r\n"
                        "Content-Length: {}\r\n\r\n",
                        Token, slowBody.size()),
         slowBody, 600, true},
    };
    std::vector<std::unique_ptr<RawConnection>> connections;
    std::vector<std::string> received(trickles.size());
    std::vector<double> closedAfter(trickles.size(), 0);
    for (const Trickle& trickle : trickles)
    {
        connections.push_back(std::make_unique<RawConnection>(Port));
        ASSERT_TRUE(connections.back()->Send(trickle.head));
    }
    const auto start = Clock::now();
    for (size_t turn = 0; MillisecondsSince(start) < 1000 * (CutWithin + 1); ++turn)
    {
        for (size_t i = 0; i < trickles.size(); ++i)
        {
            const Trickle& trickle = trickles[i];
            if (closedAfter[i] != 0)
                continue;
            const size_t at = turn * trickle.bytesATurn;
            if (at < trickle.rest.size())
                connections[i]->Send(trickle.rest.substr(at, trickle.bytesATurn));
            received[i] += connections[i]->ReceiveUntilClosed(0.01);
            if (connections[i]->IsClosedByPeer() || received[i].starts_with("HTTP/1.1 200"))
                closedAfter[i] = MillisecondsSince(start) / 1000;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    for (size_t i = 0; i < trickles.size(); ++i)
    {
        EXPECT_NE(closedAfter[i], 0) << i << " still open";
        EXPECT_EQ(received[i].starts_with("HTTP/1.1 200"), trickles[i].isAnswered) << i << ": " << received[i];
    }
}

// Bodies larger than a small one share a few places by the parties' fair shares: a newcomer takes the place of the
// heaviest prefix's; one that finds every prefix holding one, or whose own prefix holds its share, is told that the
// server is busy, and a small request needs no place at all.
TEST_F(ServerLoad, LargeBodiesShareTheirPlacesFairly)
{
    constexpr int Places = server::HttpServer::LargeBodies;
    AllowDescriptors(Places + 256);
    // One prefix holds two places, every other one.
    const auto holderAddress = [](int n) {
        return n < Places - 2 ? engine::Format("127.{}.0.2", 10 + n) : engine::Format("127.9.0.{}", n - Places + 4);
    };
    std::vector<std::unique_ptr<RawConnection>> holders;
    for (int n = 0; n < Places; ++n)
    {
        holders.push_back(std::make_unique<RawConnection>(Port, holderAddress(n)));
        ASSERT_TRUE(holders.back()->Send(BodyToCome(200000) + std::string(1000, ' ')));
    }
    // Every holder's head is read before the newcomers come.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RawConnection newcomer(Port, "127.200.0.2");
    ASSERT_TRUE(newcomer.Send(BodyToCome(200000) + std::string(1000, ' ')));
    // Judged once one of the two has gone, however slowly a busy machine runs, and well before the holders' bodies
    // fall below the least rate (some 2 s after they were sent).
    for (const auto sent = Clock::now(); !holders[Places - 1]->IsClosedByPeer() &&
                                         !holders[Places - 2]->IsClosedByPeer() && MillisecondsSince(sent) < 1200;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(holders[Places - 1]->IsClosedByPeer() != holders[Places - 2]->IsClosedByPeer())
        << "one of the two of the prefix that held two gave its place";
    EXPECT_FALSE(newcomer.IsClosedByPeer());
    for (int n = 0; n < Places - 2; ++n)
        EXPECT_FALSE(holders[n]->IsClosedByPeer()) << n;

    // Every prefix holds one now: a body cut off would be lost, so one whose prefix holds nothing takes no turn among
    // them and is told that the server is busy, as is one whose prefix holds its place already.
    RawConnection fresh(Port, "127.201.0.2");
    ASSERT_TRUE(fresh.Send(BodyToCome(200000)));
    const std::string freshRefusal = fresh.ReceiveUntilClosed(3);
    EXPECT_TRUE(freshRefusal.starts_with("HTTP/1.1 503")) << freshRefusal;
    RawConnection refused(Port, "127.10.0.3");
    ASSERT_TRUE(refused.Send(BodyToCome(200000)));
    const std::string refusal = refused.ReceiveUntilClosed(3);
    EXPECT_TRUE(refusal.starts_with("HTTP/1.1 503")) << refusal;
    EXPECT_NE(refusal.find(server::code::Busy), std::string::npos) << refusal;

    RawConnection small(Port, "127.202.0.2");
    ASSERT_TRUE(small.Send(HomeRequest()));
    EXPECT_TRUE(small.ReceiveUntilClosed(3).starts_with("HTTP/1.1 200"));
}

// A client refused for its large body is read for a moment so that its refusal arrives; what it still sends is dropped
// as it comes rather than read a few kilobytes at a time, so that a crowd that reopens as fast as it is refused, each
// with its body on the way, costs the server little more than the same crowd sending only its heads.
TEST_F(ServerLoad, RefusedLargeBodiesCostTheServerAboutWhatTheirHeadsDo)
{
    constexpr int Places = server::HttpServer::LargeBodies;
    // Fewer at once than may linger, so that every one of them is read until it ends.
    constexpr int AtOnce = server::HttpServer::MostLingering / 2;
    constexpr int Rounds = 40;
    AllowDescriptors(Places + AtOnce + 256);
    std::vector<std::unique_ptr<RawConnection>> holders;
    ASSERT_NO_FATAL_FAILURE(HoldEveryLargeBodyPlace(holders));

    // Each holder's address holds its share of the places, so that its next large body is refused.
    const auto cost = [&](size_t bodyBytes) {
        const std::string request = BodyToCome(200000) + std::string(bodyBytes, ' ');
        const double before = ServerCpuSeconds();
        for (int round = 0; round < Rounds; ++round)
        {
            std::vector<std::unique_ptr<RawConnection>> refused;
            for (int n = 0; n < AtOnce; ++n)
            {
                refused.push_back(std::make_unique<RawConnection>(Port, HolderAddress((round * AtOnce + n) % Places)));
                refused.back()->Send(request);
                refused.back()->CloseSending();
            }
            for (auto& connection : refused)
                EXPECT_TRUE(connection->ReceiveUntilClosed(5).starts_with("HTTP/1.1 503"));
        }
        return ServerCpuSeconds() - before;
    };
    // Timed in turns, the heads and then the bodies, and judged by the turn in which they differ least: the server's
    // time is counted in ticks of some 10 ms, and a busy machine lengthens any one run, as a processor shared with
    // other work does each instruction, so that the two halves of one turn are timed alike while the least of all the
    // heads and the least of all the bodies may come from turns that were not (beside two other copies under the
    // address sanitizer, heads of 0.30 s against bodies of 0.49 s so, each turn differing by 1.0 to 1.3 times).
    double heads = 0;
    double bodies = 0;
    for (int turn = 0; turn < 3; ++turn)
    {
        const double headsNow = cost(0);
        const double bodiesNow = cost(60 * 1024);
        if (turn == 0 || bodiesNow * heads < bodies * headsNow)
            std::tie(heads, bodies) = std::pair(headsNow, bodiesNow);
    }
    // Read 4 KB at a time, each read with its deadline set and cancelled, the bodies cost 1.6 to 3 times what the
    // heads do.
    EXPECT_LT(bodies, heads * 1.35) << "heads " << heads << " s, bodies " << bodies << " s";
    RecordProperty("heads", std::to_string(heads));
    RecordProperty("bodies", std::to_string(bodies));
    for (int n = 0; n < Places; ++n)
        EXPECT_FALSE(holders[n]->IsClosedByPeer()) << n;
}

// A refused client is read for a moment so that its refusal arrives, but for no more than its last few tens of
// kilobytes: one that sends on flat out is closed once those are dropped, rather than drained while it sends.
TEST_F(ServerLoad, ARefusedClientThatSendsOnIsClosedOnceItsLastBytesAreDropped)
{
    constexpr int Places = server::HttpServer::LargeBodies;
    AllowDescriptors(Places + 256);
    std::vector<std::unique_ptr<RawConnection>> holders;
    ASSERT_NO_FATAL_FAILURE(HoldEveryLargeBodyPlace(holders));

    // Its address holds its share of the large bodies, so that this one is refused at its head.
    RawConnection refused(Port, HolderAddress(0));
    ASSERT_TRUE(refused.Send(BodyToCome(200000)));
    ASSERT_TRUE(refused.ReceiveAtMost(12, 5).starts_with("HTTP/1.1 503"));
    // What the kernels' buffers take on its way, some megabytes, goes; beyond it the server reads nothing more.
    constexpr size_t Most = 32 << 20;
    const std::string chunk(16 * 1024, ' ');
    size_t sent = 0;
    while (sent < Most && refused.Send(chunk))
        sent += chunk.size();
    EXPECT_LT(sent, Most);
}

// Connections that send large bodies nearly whole hold no more of the server's memory than its few places for large
// bodies, however many they are.
TEST_F(ServerLoad, RequestBodiesFitTheirMemoryBudget)
{
    constexpr int Crowd = 400;
    constexpr size_t Body = server::HttpConnection::LargestBody;
#if defined(__has_feature) && __has_feature(address_sanitizer)
    // The address sanitizer pads every allocation and keeps freed memory aside for a while, which about doubles what
    // the same buffers take, and more while other tests run beside it (86-89 MB where twice allowed 86); a server
    // without the bound, holding every body, still takes about twice what this allows.
    constexpr double Padding = 2.5;
#else
    constexpr double Padding = 1;
#endif
    constexpr auto Budget =
        static_cast<size_t>(Padding * static_cast<double>(server::HttpServer::LargeBodies * Body + Crowd * 64 * 1024));
    AllowDescriptors(Crowd + 256);
    const size_t before = ServerResidentBytes();
    ASSERT_GT(before, 0u);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    const std::string nearlyWhole = BodyToCome(Body) + std::string(Body - 1024, ' ');
    for (int i = 0; i < Crowd; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(Port, StrangerAddress(i, true)));
        crowd.back()->Send(nearlyWhole);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const size_t after = ServerResidentBytes();
    EXPECT_LT(after - std::min(after, before), Budget) << "before " << before << ", after " << after;
    EXPECT_EQ(Post("/api/home/home").Status, 200);
}

// Bodies of as many small values as their length holds, 16 at once, as many as the server has workers, to a route that
// needs no token, first of numbers and then of empty records: each is refused for what it holds, told so, and the
// server's peak grows by some 2 MB a body (30 MB here). Read whole, they raised it by 420 MB.
TEST_F(ServerLoad, BodiesOfSmallValuesCostAWorkerTheirBoundNotTheirLength)
{
    constexpr int Bodies = 16;
    constexpr size_t Length = server::HttpConnection::LargestBody;
    const auto bodyOf = [&](std::string_view value) {
        std::string body = "[";
        while (body.size() + value.size() + 2 < Length)
            (body += value) += ',';
        return (body += value) += ']';
    };
    const size_t before = ServerResidentBytes();
    ASSERT_GT(before, 0u);
    for (const std::string& body : {bodyOf("0"), bodyOf("{}")})
    {
        const std::string request =
            engine::Format("POST /auth/register HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                           "Content-Length: {}\r\n\r\n{}",
                           body.size(), body);
        std::vector<std::unique_ptr<RawConnection>> senders;
        for (int i = 0; i < Bodies; ++i)
            senders.push_back(std::make_unique<RawConnection>(Port, StrangerAddress(i, true)));
        std::vector<std::thread> sending;
        for (const auto& sender : senders)
            sending.emplace_back([&] { EXPECT_TRUE(sender->Send(request)); });
        for (std::thread& thread : sending)
            thread.join();
        for (const auto& sender : senders)
        {
            const std::string answer = sender->ReceiveAtMost(4096, 30);
            EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << answer.substr(0, 200);
            EXPECT_NE(answer.find(server::code::BadRequest), std::string::npos) << answer.substr(0, 200);
            EXPECT_NE(answer.find("more values than any request needs"), std::string::npos) << answer.substr(0, 400);
        }
    }
#if defined(__has_feature) && __has_feature(address_sanitizer)
    // Padded and kept aside by the address sanitizer, the same parses take about twice as much (125 MB seen); read
    // whole, the bodies still take several times what this allows.
    constexpr size_t Allowed = size_t{160} << 20;
#else
    constexpr size_t Allowed = size_t{64} << 20;
#endif
    const size_t peak = ServerPeakBytes();
    EXPECT_LT(peak - std::min(peak, before), Allowed) << "before " << before << ", at the peak " << peak;
    EXPECT_EQ(Post("/api/home/home").Status, 200);
}

// Slow request bodies held on more connections than the server has, each reopened when it is closed, from one address
// or from a hundred prefixes, leave a bystander its rate.
TEST_F(ServerLoad, SlowBodiesFromOneAddressLeaveABystandersRate)
{
    SlowBodiesAround(1);
}

TEST_F(ServerLoad, SlowBodiesFromAHundredPrefixesLeaveABystandersRate)
{
    SlowBodiesAround(100);
}

// From more /24s than the server has places, each holding one or two, which take turns at the idlest place.
TEST_F(ServerLoad, SlowBodiesFromMoreNetworksThanPlacesLeaveABystandersRate)
{
    SlowBodiesAround(server::HttpServer::MaxConnections + 100);
}

// Strangers from many networks open connections with large bodies that the server refuses, each opened again as soon
// as it is closed. A client that the server has served keeps most of its rate on its connection, since its ready work
// goes ahead of the crowd's newcomers on the server's network threads; one that opens a connection for each request
// keeps a good part of it, since its party holds less than its share and the crowd's connections are taken from the
// kernel's queue a batch at a time.
TEST_F(ServerLoad, AReconnectionStormFromManyNetworksLeavesABystanderItsRate)
{
    constexpr int Networks = 200;
    constexpr int Crowd = 1200;
    constexpr auto Watched = std::chrono::milliseconds(1500);
    AllowDescriptors(Crowd + 256);
    // The large-body places are held by others, so that every stranger is refused at its head.
    std::vector<std::unique_ptr<RawConnection>> holders;
    for (size_t n = 0; n < server::HttpServer::LargeBodies; ++n)
    {
        holders.push_back(std::make_unique<RawConnection>(Port, engine::Format("127.9.{}.2", n)));
        ASSERT_TRUE(holders.back()->Send(BodyToCome(200000) + std::string(190000, ' ')));
    }
    httplib::Client fresh(Url);
    for (httplib::Client* client : {Http.get(), &fresh})
    {
        client->set_keep_alive(client == Http.get());
        client->set_tcp_nodelay(true);
    }
    // Requests answered a second on the served connection, then on a fresh connection each.
    const auto rates = [&] {
        std::pair<double, double> rates;
        for (double* rate : {&rates.first, &rates.second})
        {
            httplib::Client& client = rate == &rates.first ? *Http : fresh;
            int answered = 0;
            const auto start = Clock::now();
            while (Clock::now() - start < Watched)
            {
                const auto answer =
                    client.Post("/api/home/home", {{"Authorization", "velmar " + Token}}, "{}", "application/json");
                answered += answer && answer->status == 200;
            }
            *rate = answered * 1000.0 / MillisecondsSince(start);
        }
        return rates;
    };
    const auto before = rates();

    std::atomic<bool> isDone = false;
    std::atomic<int> reopened = 0;
    std::jthread strangers([&] {
        std::vector<std::unique_ptr<RawConnection>> crowd(Crowd);
        const std::string head = BodyToCome(100000) + std::string(8000, ' ');
        while (!isDone)
            for (int i = 0; i < Crowd && !isDone; ++i)
                if (!crowd[i] || crowd[i]->IsClosedByPeer())
                {
                    crowd[i] = std::make_unique<RawConnection>(Port, StrangerAddress(i % Networks, true));
                    crowd[i]->Send(head);
                    ++reopened;
                }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int reopenedBefore = reopened;
    const auto [servedAmid, freshAmid] = rates();
    const int during = reopened - reopenedBefore;
    isDone = true;
    strangers.join();
    // The rate alone before the crowd and after it, so that a machine whose load changes meanwhile weighs on both.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto after = rates();
    const double servedAlone = (before.first + after.first) / 2;
    const double freshAlone = (before.second + after.second) / 2;
    const std::string figures = engine::Format("served {:.0f} a second alone, {:.0f} amid; fresh {:.0f} alone, {:.0f} "
                                               "amid; {} strangers' connections",
                                               servedAlone, servedAmid, freshAlone, freshAmid, during);
    RecordProperty("figures", figures);
    // With the crowd's newcomers' steps in the known clients' line, the fresh connections get 0.09 to 0.1 of their rate
    // alone (the served one, whose steps take no turn, 0.4); as it is, 0.8 to 1 and 0.7 to 1 on a quiet machine, and
    // down to 0.4 and 0.3 beside the other crowd tests. On a machine so loaded that the storm itself takes what the
    // server has, the served connection has been seen at 0.18. A rate tells the lines apart by too little there, so
    // these bounds are only that both are still served, and what the lines decide is counted by
    // AcceptorTurns.AFreshClientIsServedBeforeMostOfAStormOfNewcomersFromManyNetworks.
    EXPECT_GT(servedAmid, servedAlone / 20) << figures;
    EXPECT_GT(freshAmid, freshAlone / 20) << figures;
}
