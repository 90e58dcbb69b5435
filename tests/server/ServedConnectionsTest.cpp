#include "server/HeldLines.h"
#include "server/RawConnection.h"
#include "server/core/HttpServer.h"
#include "server/core/NetworkFront.h"
#include "server/core/ReadyWork.h"

#include <gtest/gtest.h>

#include <thread>

namespace served_connections_test
{

constexpr double Patience = std::chrono::duration<double>(HeldLines::Patience).count();
constexpr std::string_view Request = "POST /api/home/home HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}";

// An API front in this process whose routes answer at once, on one network thread more than its ready work's lines
// have turns, which a crowd's newcomer's step holds (HeldLines).
class ServedConnections : public testing::Test
{
protected:
    void Serve(size_t pool)
    {
        _Server = std::make_unique<server::HttpServer>(
            _Front, _Ready, [](const server::ApiRequest&) { return server::ApiResponse{.Body = "{}"}; }, 2, pool);
        const auto port = _Server->Bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        Port = *port;
        _Running = std::thread([this] { _Front.Run(_Stop); });
    }

    void TearDown() override
    {
        Lines.Release();
        _Stop = true;
        if (_Running.joinable())
            _Running.join();
        _Ready.Drop();
    }

    // What the server answers to a request on `connection`, read until its body has come.
    static std::string AnswerOf(RawConnection& connection)
    {
        EXPECT_TRUE(connection.Send(Request));
        const auto end = std::chrono::steady_clock::now() + HeldLines::Patience;
        std::string heard;
        while (!heard.ends_with("{}") && !connection.WasClosedByPeer() && std::chrono::steady_clock::now() < end)
            heard += connection.ReceiveAtMost(
                4096, std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count());
        return heard;
    }

    // A client at `source` whose request has been answered, its connection kept open.
    std::unique_ptr<RawConnection> Answered(const std::string& source) const
    {
        auto connection = std::make_unique<RawConnection>(Port, source);
        EXPECT_TRUE(AnswerOf(*connection).starts_with("HTTP/1.1 200")) << source;
        return connection;
    }

    int Port = 0;

private:
    server::NetworkFront _Front{2};
    // Declared after the front, so that it goes before the context that its lines refer to.
    server::ReadyWork _Ready{_Front.Context(), 1};

protected:
    HeldLines Lines{_Ready};

private:
    std::unique_ptr<server::HttpServer> _Server;
    std::atomic<bool> _Stop = false;
    std::thread _Running;
};

// A client whose request has been read whole is one the server has served: while a crowd holds the lines, its next
// request on the same connection is answered, where a step of a client that is only known waits there.
TEST_F(ServedConnections, AClientsNextRequestOnItsConnectionIsAnsweredWhileACrowdHoldsTheLines)
{
    Serve(16);
    const auto player = Answered("127.0.20.2");
    ASSERT_NO_FATAL_FAILURE(Lines.Hold());
    EXPECT_TRUE(AnswerOf(*player).starts_with("HTTP/1.1 200")) << "the served client's connection waited for the lines";
    EXPECT_TRUE(Lines.KeepWaiting()) << "the lines were not held";
}

// A connection refused by the full pool is counted as closing until it has closed, and holds the acceptor back
// meanwhile: while a crowd holds the lines, it is still told the server is busy and closed, rather than waiting there
// for a turn with every newcomer behind it in the kernel's queue.
TEST_F(ServedConnections, ABusyRefusalClosesWhileACrowdHoldsTheLines)
{
    // Each holder in a network of its own, the second in the refused one's, which so holds its share.
    Serve(2);
    const auto holder = Answered("127.0.20.2");
    const auto neighbour = Answered("127.0.10.254");
    ASSERT_NO_FATAL_FAILURE(Lines.Hold());
    RawConnection refused(Port, "127.0.10.2");
    ASSERT_TRUE(refused.IsConnected());
    const std::string heard = refused.ReceiveUntilClosed(Patience);
    EXPECT_TRUE(heard.starts_with("HTTP/1.1 503")) << (heard.empty() ? "nothing in time" : heard);
    EXPECT_TRUE(refused.WasClosedByPeer()) << "the refusal waited for the lines to close";
    EXPECT_TRUE(Lines.KeepWaiting()) << "the lines were not held";
}

} // namespace served_connections_test
