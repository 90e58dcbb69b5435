#include "server/RawConnection.h"
#include "server/core/HttpServer.h"
#include "server/core/NetworkFront.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

// An API front of its own in this process, whose one route waits as a guest's request waits for its host: the first
// time it is carried out it is held, and once its wait is over it is judged as it stands. The route is let go of only
// when the test says, so that the moment at which it is held can be put after the server has begun to stop.
class HeldRequests : public testing::Test
{
protected:
    using Clock = std::chrono::steady_clock;
    // Shorter than the front's own last resort on a stop, so that a wait left to its timer is still answered, late.
    static constexpr auto Wait = std::chrono::seconds(4);

    void SetUp() override
    {
        _Server = std::make_unique<server::HttpServer>(
            _Front,
            [this](const server::ApiRequest& request) -> server::ApiResponse {
                if (request.HasWaited)
                {
                    ++Judged;
                    return {.Body = R"({"judged":true})"};
                }
                _Arrived.set_value();
                _Released.wait();
                return {.HeldFor = Wait, .Unpark = [this] { return !_IsUnparked.exchange(true); }};
            },
            2, server::HttpServer::MaxConnections);
        const auto port = _Server->Bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        Port = *port;
        _Running = std::thread([this] { _Front.Run(_Stop); });
    }

    void TearDown() override
    {
        Release();
        _Stop = true;
        if (_Running.joinable())
            _Running.join();
    }

    // Sends the request, and returns once its route is being carried out.
    void Ask(RawConnection& client)
    {
        ASSERT_TRUE(client.IsConnected());
        ASSERT_TRUE(client.Send("POST /api/wait HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}"));
        ASSERT_EQ(_Arrived.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    }

    // Asks the server to stop, and returns once it has gone through the requests that it holds: it closes its port
    // after that, so a connection refused shows it.
    void StopAndAwaitTheSweep()
    {
        _Stop = true;
        const auto end = Clock::now() + std::chrono::seconds(3);
        while (RawConnection(Port).IsConnected() && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(RawConnection(Port).IsConnected()) << "the server never closed its port";
    }

    void Release()
    {
        if (!_IsReleased.exchange(true))
            _Release.set_value();
    }

    void AwaitTheFront() { _Running.join(); }

    int Port = 0;
    std::atomic<int> Judged = 0;

private:
    std::promise<void> _Arrived;
    std::promise<void> _Release;
    std::shared_future<void> _Released = _Release.get_future().share();
    std::atomic<bool> _IsReleased = false;
    std::atomic<bool> _IsUnparked = false;
    server::NetworkFront _Front{2};
    std::unique_ptr<server::HttpServer> _Server;
    std::atomic<bool> _Stop = false;
    std::thread _Running;
};

// A request that is held only after the stopping server has gone through the waits it holds is still judged at once,
// answered on its connection, and holds the stop back no longer than that.
TEST_F(HeldRequests, AWaitHeldAfterTheServerBeganToStopIsJudgedAtOnce)
{
    RawConnection guest(Port, "127.0.0.2");
    Ask(guest);
    StopAndAwaitTheSweep();

    const auto held = Clock::now();
    Release();
    const std::string answer = guest.ReceiveUntilClosed(10);
    const auto answered = Clock::now() - held;
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << "the wait was lost: " << answer;
    EXPECT_NE(answer.find(R"({"judged":true})"), std::string::npos) << answer;
    EXPECT_LT(answered, Wait / 2) << "the wait was judged only as it lapsed";
    EXPECT_EQ(Judged, 1);
    AwaitTheFront();
    EXPECT_LT(Clock::now() - held, Wait / 2) << "the wait held the stop back";
}
