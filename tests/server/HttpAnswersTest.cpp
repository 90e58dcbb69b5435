#include "engine/platform/TextFormat.h"
#include "server/RawConnection.h"
#include "server/core/HttpConnection.h"
#include "server/core/HttpServer.h"
#include "server/core/NetworkFront.h"
#include "server/core/Refusal.h"

#include <gtest/gtest.h>

#include <malloc.h>

#if defined(__has_feature) && __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define VANTORIN_HTTP_ANSWERS_COUNT_ALLOCATED 1
#endif

#include <algorithm>
#include <fstream>
#include <thread>

// An API front of its own in this process, whose one route answers with as many bytes as the request's body asks for,
// so that answers of any size can be left unread.
class HttpAnswers : public testing::Test
{
protected:
    using Clock = std::chrono::steady_clock;

    void SetUp() override
    {
        _Server = std::make_unique<server::HttpServer>(
            _Front,
            [](const server::ApiRequest& request) {
                return server::ApiResponse{.Body = std::string(std::stoul(request.Body), 'a')};
            },
            4, server::HttpServer::MaxConnections);
        const auto port = _Server->Bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        Port = *port;
        _Running = std::thread([this] { _Front.Run(_Stop); });
    }

    void TearDown() override
    {
        _Stop = true;
        _Running.join();
    }

    static std::string AnswerRequest(size_t bytes)
    {
        const std::string body = std::to_string(bytes);
        return engine::Format(
            "POST /api/answer HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}",
            body.size(), body);
    }

    // What this process holds in use: memory that the allocator keeps free for later is given back first, so that
    // answers made and let go of before do not count. The address sanitizer keeps every freed block aside for a while
    // (some 256 MB of them) and gives nothing back, so that there what its allocator counts as not yet freed is taken.
    static size_t ResidentBytes()
    {
#ifdef VANTORIN_HTTP_ANSWERS_COUNT_ALLOCATED
        return __sanitizer_get_current_allocated_bytes();
#else
        malloc_trim(0);
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmRSS:"))
                return std::stoul(line.substr(6)) * 1024;
        return 0;
#endif
    }

    static double SecondsSince(Clock::time_point start)
    {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // What is held once the server has caught up: the connections of a crowd let go of are closed, and those of a
    // crowd that waits have each taken their first step or been turned to their next request, which on a busy machine
    // can be well over 300 ms after the client has heard its answer. Read until three readings in a row agree within
    // the given bytes, or for some seconds.
    static size_t SettledBytes(size_t within)
    {
        size_t last = ResidentBytes();
        int agreeing = 0;
        for (const auto start = Clock::now(); agreeing < 3 && SecondsSince(start) < 10;)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const size_t now = ResidentBytes();
            agreeing = std::max(now, last) - std::min(now, last) < within ? agreeing + 1 : 0;
            last = now;
        }
        return last;
    }

    // Connections that ask for a large answer and never read it hold no more of the server's memory than its places
    // for answers, and a player from elsewhere meanwhile gets its own large answer whole; those without a place are
    // told that the server is busy. From one address they all ask at once. From a prefix each, every prefix asks
    // again while its first answer holds its places, so that it holds its share when it asks beyond it, and it is
    // refused though it takes nobody's place but its own.
    void UnreadAnswersFromACrowd(bool isEachInAPrefix)
    {
        constexpr int Crowd = 40;
        // Larger than what the kernel takes of an unread answer on loopback (some 3 MB), so that most of it stays
        // with the server.
        constexpr size_t Answer = 8 * 1024 * 1024;
        const int asking = isEachInAPrefix ? 2 * Crowd : Crowd;
        // The places, the answers that the four workers make and as many again that the allocator keeps once they are
        // let go of (measured: 20-40 MB beside the places), and what each connection holds besides.
        const size_t Budget = server::HttpServer::AnswerPlaces * server::HttpServer::AnswerPlaceBytes + 8 * Answer +
                              static_cast<size_t>(asking) * 64 * 1024;
        const size_t before = ResidentBytes();
        // Each connection has its answer's first bytes, a refusal or a reset once its answer is made.
        const auto hasAllHeard = [](const auto& connections) {
            return std::ranges::all_of(connections, [](const auto& connection) { return connection->HasHeard(); });
        };
        const auto start = Clock::now();
        std::vector<std::unique_ptr<RawConnection>> crowd;
        std::vector<RawConnection*> again;
        for (int i = 0; i < Crowd; ++i)
        {
            const std::string source = isEachInAPrefix ? engine::Format("127.{}.0.2", 10 + i) : "127.9.0.2";
            crowd.push_back(std::make_unique<RawConnection>(Port, source));
            ASSERT_TRUE(crowd.back()->Send(AnswerRequest(Answer))) << i;
            if (!isEachInAPrefix)
                continue;
            for (const auto asked = Clock::now(); !crowd.back()->HasHeard() && SecondsSince(asked) < 10;)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            crowd.push_back(std::make_unique<RawConnection>(Port, source));
            ASSERT_TRUE(crowd.back()->Send(AnswerRequest(Answer))) << i << " again";
            again.push_back(crowd.back().get());
            for (const auto asked = Clock::now(); !crowd.back()->HasHeard() && SecondsSince(asked) < 10;)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Every answer is made before what is held is judged. An answer whose places were taken is let go of only
        // once its connection's strand has run after the reset, which on a busy machine is a while later: what is
        // held is read until it has settled within the budget, or for some seconds.
        while (!hasAllHeard(crowd) && SecondsSince(start) < 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const double answeredAfter = SecondsSince(start);
        size_t after = ResidentBytes();
        for (const auto settling = Clock::now();
             after - std::min(after, before) >= Budget && SecondsSince(settling) < 5;)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            after = std::min(after, ResidentBytes());
        }
        EXPECT_LT(after - std::min(after, before), Budget)
            << "before " << before << ", after " << after << ", all answered after " << answeredAfter << " s";

        RawConnection player(Port, "127.250.0.2");
        ASSERT_TRUE(player.Send(AnswerRequest(Answer)));
        const std::string answer = player.ReceiveUntilClosed(10);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 200);
        EXPECT_GT(answer.size(), Answer) << "whole";

        // From one address, where nobody takes another's place, all but those that the places hold are told that the
        // server is busy; from a prefix each, a newcomer's answer takes the places of an older one, whose connection
        // is reset, and a prefix that asks again while it holds its share is told that the server is busy, all but
        // the first, which found the places not yet full.
        size_t refused = 0;
        const auto isRefused = [](RawConnection& connection) {
            const std::string head = connection.ReceiveAtMost(4096, 0.05);
            return head.starts_with("HTTP/1.1 503") && head.find(server::code::Busy) != std::string::npos;
        };
        if (isEachInAPrefix)
            for (RawConnection* connection : again)
                refused += isRefused(*connection);
        else
            for (const auto& connection : crowd)
                refused += isRefused(*connection);
        EXPECT_GE(refused, Crowd - server::HttpServer::AnswerPlaces * server::HttpServer::AnswerPlaceBytes / Answer);
    }

    int Port = 0;

private:
    server::NetworkFront _Front{2};
    std::unique_ptr<server::HttpServer> _Server;
    std::atomic<bool> _Stop = false;
    std::thread _Running;
};

// A header up to the largest is read and answered; one beyond it is answered 400 as too large, and its connection
// closed.
TEST_F(HttpAnswers, AHeaderBeyondTheLargestIsRefusedAsTooLarge)
{
    for (const auto& [padding, status] : {std::pair{server::HttpConnection::LargestHeader - 1024, "200"},
                                          std::pair{server::HttpConnection::LargestHeader + 1024, "400"}})
    {
        SCOPED_TRACE(padding);
        RawConnection connection(Port);
        ASSERT_TRUE(connection.Send(engine::Format(
            "POST /api/answer HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: {}\r\nContent-Length: 1\r\n\r\n1",
            std::string(padding, 'p'))));
        const std::string answer = connection.ReceiveUntilClosed(status == std::string("200") ? 1 : 5);
        EXPECT_TRUE(answer.starts_with(std::string("HTTP/1.1 ") + status)) << answer.substr(0, 200);
        EXPECT_EQ(connection.WasClosedByPeer(), status != std::string("200"));
    }
}

// A kept-alive connection that waits for its next request holds no more memory than one that has sent nothing: what
// reading its last request took, a header near the largest, is let go of once the request is answered.
TEST_F(HttpAnswers, AnIdleConnectionLetsGoOfWhatReadingItsLastRequestTook)
{
    constexpr int Crowd = 300;
    const std::string request =
        engine::Format("POST /api/answer HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: {}\r\nContent-Length: 1\r\n\r\n1",
                       std::string(server::HttpConnection::LargestHeader - 1024, 'p'));
    // Less than what one connection that kept the buffer of its request would hold.
    constexpr size_t Settled = 8 * 1024;
    // What a crowd of connections holds while they wait, each having been answered once or having sent nothing, both
    // measured once the server has caught up with the crowd before it and with this one.
    const auto heldByIdle = [&](bool isAnswered) {
        const size_t before = SettledBytes(Settled);
        std::vector<std::unique_ptr<RawConnection>> idle;
        for (int i = 0; i < Crowd; ++i)
        {
            idle.push_back(std::make_unique<RawConnection>(Port));
            if (!isAnswered)
                continue;
            EXPECT_TRUE(idle.back()->Send(request));
            std::string answer;
            for (const auto end = Clock::now() + std::chrono::seconds(5);
                 !answer.ends_with("\r\n\r\na") && !idle.back()->WasClosedByPeer() && Clock::now() < end;)
                answer += idle.back()->ReceiveAtMost(4096, 0.1);
            EXPECT_TRUE(answer.ends_with("\r\n\r\na")) << i << ": " << answer.substr(0, 200);
        }
        const size_t after = SettledBytes(Settled);
        for (const auto& connection : idle)
            EXPECT_FALSE(connection->IsClosedByPeer());
        return static_cast<double>(after) - static_cast<double>(before);
    };
    // A first crowd grows what the server and the allocator keep for any crowd, so that neither measure below pays it.
    heldByIdle(false);
    const double unasked = heldByIdle(false);
    const double answered = heldByIdle(true);
    // A buffer kept from the request holds some 16 KiB more a connection.
    EXPECT_LT(answered - unasked, Crowd * 4 * 1024.0)
        << "answered " << answered / Crowd << " bytes a connection, unasked " << unasked / Crowd;
}

TEST_F(HttpAnswers, UnreadAnswersFromOneAddressFitTheirBudgetAndLeaveAPlayersOwn)
{
    UnreadAnswersFromACrowd(false);
}

TEST_F(HttpAnswers, UnreadAnswersFromAPrefixEachFitTheirBudgetAndLeaveAPlayersOwn)
{
    UnreadAnswersFromACrowd(true);
}

// An answer taken whole gives its places back, though its connection stays open for the next request: a player who
// takes more large answers, one after another on connections that it keeps, than the places hold at once gets each.
TEST_F(HttpAnswers, AnAnswerTakenWholeGivesItsPlacesBack)
{
    constexpr size_t Answer = 8 * 1024 * 1024;
    constexpr size_t Taken = 3 * server::HttpServer::AnswerPlaces * server::HttpServer::AnswerPlaceBytes / Answer;
    const std::string body = std::to_string(Answer);
    const std::string request = engine::Format(
        "POST /api/answer HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}", body.size(), body);
    std::vector<std::unique_ptr<RawConnection>> kept;
    for (size_t i = 0; i < Taken; ++i)
    {
        kept.push_back(std::make_unique<RawConnection>(Port, "127.40.0.2"));
        ASSERT_TRUE(kept.back()->Send(request)) << i;
        std::string answer;
        for (const auto start = Clock::now(); answer.size() <= Answer && SecondsSince(start) < 10;)
            answer += kept.back()->ReceiveAtMost(1024 * 1024, 0.1);
        ASSERT_TRUE(answer.starts_with("HTTP/1.1 200")) << i << ": " << answer.substr(0, 200);
        EXPECT_GT(answer.size(), Answer) << i;
        EXPECT_FALSE(kept.back()->IsClosedByPeer()) << i;
    }
}

// A client that takes its answer more slowly than the least rate is cut once it falls behind, however long the
// deadline of the whole answer; one that reads at a poor link's pace gets all of it, also when it asks for several at
// once and the kernel still holds much of the first as the next begins.
TEST_F(HttpAnswers, AReaderBelowTheLeastRateIsCutAndAPoorLinksIsNot)
{
    struct Reader
    {
        const char* name;
        size_t answer;
        size_t bytesPerTenth; // read every tenth of a second
        bool isWhole;
        int asked = 1;            // pipelined
        int receiveBuffer = 4096; // the kernel's own when 0, which takes some megabytes of an answer on loopback
    } readers[] = {
        {"a trickle", 8 * 1024 * 1024, 128, false},
        {"a reader under the least rate", 3 * 1024 * 1024, 250, false},
        {"a poor link", 48 * 1024, 1600, true},
        {"a link asking twice at once", 2 * 1024 * 1024, 40 * 1024, true, 2, 0},
    };
    // All but the last keep the connection open for the next.
    const auto requests = [](const Reader& reader) {
        const std::string body = std::to_string(reader.answer);
        std::string sent;
        for (int i = 1; i < reader.asked; ++i)
            sent += engine::Format("POST /api/answer HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}",
                                   body.size(), body);
        return sent + AnswerRequest(reader.answer);
    };
    std::vector<std::thread> reading;
    struct Seen
    {
        size_t received = 0;
        double closedAfter = 0;
    };
    std::vector<Seen> seen(std::size(readers));
    for (size_t i = 0; i < std::size(readers); ++i)
        reading.emplace_back([&, i] {
            RawConnection reader(Port, engine::Format("127.30.{}.2", i), readers[i].receiveBuffer);
            if (!reader.Send(requests(readers[i])))
                return;
            const auto start = Clock::now();
            while (SecondsSince(start) < 20 && !reader.WasClosedByPeer())
            {
                for (size_t read = 0, some = 1; read < readers[i].bytesPerTenth && some != 0; read += some)
                {
                    some = reader.ReceiveAtMost(readers[i].bytesPerTenth - read, 0).size();
                    seen[i].received += some;
                }
                if (seen[i].received > readers[i].answer * readers[i].asked)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            seen[i].closedAfter = SecondsSince(start);
        });
    for (std::thread& thread : reading)
        thread.join();
    for (size_t i = 0; i < std::size(readers); ++i)
    {
        SCOPED_TRACE(readers[i].name);
        EXPECT_EQ(seen[i].received > readers[i].answer * readers[i].asked, readers[i].isWhole) << seen[i].received;
        if (!readers[i].isWhole)
            EXPECT_LT(seen[i].closedAfter, server::HttpServer::WriteSeconds / 2.0);
    }
}

// An answer is written within 30 s, however fast its client takes it: two clients read a large answer well above the
// least rate, too slowly to take it whole in that time, and then take what is left as fast as they can. One that
// hurries some seconds before the deadline gets all of it; one that hurries some seconds after it has been reset,
// what the server's kernel still held of the answer dropped (some 4 MB of it on loopback), and gets no more than its
// own end had taken in.
TEST_F(HttpAnswers, AnAnswerIsCutAtItsDeadlineHoweverFastItsClientReads)
{
    using namespace std::chrono_literals;
    // More than the kernel's buffers on both ends take (4 MiB at the most for the server's) and what is read before
    // either hurries; both fit the places for answers at once. They are read at ten times the least rate, through a
    // buffer of 64 KiB at the client's end.
    constexpr size_t Answer = 7 * 1024 * 1024;
    // A kernel that lets a socket's send buffer grow further would take the answer whole before the deadline, and the
    // server would have nothing left to cut; larger answers would not fit the places for two of them.
    size_t leastSend = 0;
    size_t defaultSend = 0;
    size_t mostSend = 0;
    if (std::ifstream("/proc/sys/net/ipv4/tcp_wmem") >> leastSend >> defaultSend >> mostSend &&
        mostSend > 4 * 1024 * 1024)
        GTEST_SKIP() << "the kernel lets a send buffer hold " << mostSend << " bytes, more than this test allows for";
    constexpr size_t BytesPerTenth = 4 * 1024;
    struct Reader
    {
        const char* name;
        std::chrono::seconds hurriesAfter;
        bool isWhole;
        size_t received = 0;
        size_t beforeHurrying = 0;
    } readers[] = {{"hurrying before the deadline", 27s, true}, {"hurrying after the deadline", 33s, false}};
    std::vector<std::thread> reading;
    for (size_t i = 0; i < std::size(readers); ++i)
        reading.emplace_back([&, i] {
            Reader& reader = readers[i];
            RawConnection client(Port, engine::Format("127.31.{}.2", i), 64 * 1024);
            if (!client.Send(AnswerRequest(Answer)))
                return;
            const auto start = Clock::now();
            while (Clock::now() - start < reader.hurriesAfter && !client.WasClosedByPeer())
            {
                for (size_t read = 0, some = 1; read < BytesPerTenth && some != 0; read += some)
                {
                    some = client.ReceiveAtMost(BytesPerTenth - read, 0).size();
                    reader.received += some;
                }
                std::this_thread::sleep_for(100ms);
            }
            reader.beforeHurrying = reader.received;
            reader.received += client.ReceiveUntilClosed(10).size();
        });
    for (std::thread& thread : reading)
        thread.join();
    for (const Reader& reader : readers)
    {
        SCOPED_TRACE(reader.name);
        // The answer's header comes before its body.
        EXPECT_EQ(reader.received > Answer, reader.isWhole) << reader.received;
        if (!reader.isWhole)
            EXPECT_LT(reader.received - reader.beforeHurrying, 1024 * 1024) << "what the kernel held was sent on";
    }
}
