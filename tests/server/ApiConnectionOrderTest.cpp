#include "server/RawConnection.h"
#include "server/core/HttpServer.h"
#include "server/core/NetworkFront.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace std::chrono_literals;

// An API front of its own in this process on two network threads, whose new connections' first steps the test orders.
class ApiConnectionOrder : public testing::Test
{
protected:
    static constexpr size_t Pool = 2;

    void SetUp() override
    {
        _Server.RunFirstStepsThrough([this](std::uint64_t id, const std::function<void()>& step) {
            // The first connection's first step waits until the second's has been taken.
            if (id == 1)
                _SecondTaken.wait_for(5s);
            step();
            if (id == 2)
                _TakeSecond.set_value();
            ++Taken;
        });
        const auto port = _Server.Bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        Port = *port;
        _Running = std::thread([this] { _Front.Run(_Stop); });
    }

    void TearDown() override
    {
        _Stop = true;
        if (_Running.joinable())
            _Running.join();
    }

    int Port = 0;
    std::atomic<int> Taken = 0;

private:
    server::NetworkFront _Front{2};
    server::HttpServer _Server{_Front, [](const server::ApiRequest&) { return server::ApiResponse{.Body = "{}"}; }, 1,
                               Pool};
    std::promise<void> _TakeSecond;
    std::shared_future<void> _SecondTaken = _TakeSecond.get_future().share();
    std::atomic<bool> _Stop = false;
    std::thread _Running;
};

// A new connection has waited since the server admitted it, whatever the order in which the network threads take the
// first steps of those admitted one after the other: with the first's first step held until the second's is done, the
// first is still the idlest, and a newcomer of the same client takes its place rather than the second's.
TEST_F(ApiConnectionOrder, ANewConnectionIsIdleFromWhenItWasAdmitted)
{
    RawConnection first(Port);
    RawConnection second(Port);
    ASSERT_TRUE(first.IsConnected() && second.IsConnected());
    for (const auto start = std::chrono::steady_clock::now(); Taken < 2;)
    {
        ASSERT_LT(std::chrono::steady_clock::now() - start, 5s) << "the first steps were not taken";
        std::this_thread::sleep_for(1ms);
    }

    RawConnection newcomer(Port);
    ASSERT_TRUE(newcomer.Send("POST /api/home/home HTTP/1.1\r\nHost: here\r\nContent-Length: 2\r\n\r\n{}"));
    EXPECT_TRUE(newcomer.ReceiveAtMost(12, 5).starts_with("HTTP/1.1 200"));
    // Never answered, it is told the server is busy rather than closed under a request it may be sending.
    const std::string heard = first.ReceiveUntilClosed(5);
    EXPECT_TRUE(heard.starts_with("HTTP/1.1 503") && heard.find("SRV002") != std::string::npos) << heard;
    EXPECT_TRUE(first.WasClosedByPeer()) << "the first connection, the idlest, kept its place";
    EXPECT_FALSE(second.IsClosedByPeer()) << "the second connection was taken for the idlest";
}
