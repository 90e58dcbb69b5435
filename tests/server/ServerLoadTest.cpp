#include "engine/platform/TextFormat.h"
#include "net/api/records/BattleRecords.h"
#include "server/RawConnection.h"
#include "server/ServerProcess.h"
#include "server/core/HttpServer.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <thread>

class ServerLoad : public ServerProcess
{
protected:
    using Clock = std::chrono::steady_clock;
    // Well short of the time that a connection is given for its request, and well beyond a loaded machine's stalls.
    static constexpr double HeldUpMilliseconds = server::HttpServer::RequestSeconds * 1000 / 3.0;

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

    // Whether the server has read every byte that the client's end of a loopback connection sent it: nothing waits in
    // the client's send queue, nor in the receive queue of the server's end, as the kernel's table of connections
    // shows.
    static bool IsReadByServer(int serverPort, int clientPort)
    {
        std::ifstream table("/proc/net/tcp");
        std::string line;
        std::getline(table, line);
        bool isSent = false;
        bool isRead = false;
        while (std::getline(table, line))
        {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues;
            fields >> slot >> local >> remote >> state >> queues;
            const auto portOf = [](const std::string& address) {
                return std::stoi(address.substr(address.find(':') + 1), nullptr, 16);
            };
            const size_t colon = queues.find(':');
            if (colon == std::string::npos)
                continue;
            const bool isSendEmpty = std::stoul(queues.substr(0, colon), nullptr, 16) == 0;
            const bool isReceiveEmpty = std::stoul(queues.substr(colon + 1), nullptr, 16) == 0;
            if (portOf(local) == clientPort && portOf(remote) == serverPort)
                isSent = isSendEmpty;
            if (portOf(local) == serverPort && portOf(remote) == clientPort)
                isRead = isReceiveEmpty;
        }
        return isSent && isRead;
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
    constexpr auto Watched =
        std::chrono::milliseconds(static_cast<int>((server::HttpServer::RequestSeconds + 1.5) * 1000));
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
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < server::HttpServer::MaxConnections; ++i)
        idle.push_back(std::make_unique<RawConnection>(Port));
    const auto start = Clock::now();
    httplib::Client fresh(Url);
    const auto answer = fresh.Post("/api/home/home", {{"Authorization", "velmar " + Token}}, "{}", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // Without room made, the new one would wait until an idle one ran out of time.
    EXPECT_LT(MillisecondsSince(start), HeldUpMilliseconds);
    EXPECT_TRUE(idle.front()->ReceiveUntilClosed(2).empty());
    EXPECT_TRUE(idle.front()->IsClosedByPeer());
    EXPECT_FALSE(idle.back()->IsClosedByPeer());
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
        while (!IsReadByServer(Port, held.LocalPort()))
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
