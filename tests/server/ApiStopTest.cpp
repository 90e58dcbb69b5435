#include "server/RawConnection.h"
#include "server/StoppedTogether.h"
#include "server/core/HttpServer.h"
#include "server/core/NetworkFront.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

// A stop that a client holds past the front's last moment, taking a large answer slowly but above the least rate, is
// cut short; the connection left is let go of as the front returns, while its server is still there, rather than
// with the front's context once the server has gone.
TEST(ApiStop, AConnectionLeftByAStopCutShortGoesBeforeItsServer)
{
    server::NetworkFront front(1);
    auto api = std::make_unique<server::HttpServer>(
        front, [](const server::ApiRequest&) { return server::ApiResponse{.Body = std::string(8 << 20, ' ')}; }, 1, 16);
    const auto port = api->Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<bool> stop = false;
    std::thread running([&] { front.Run(stop); });

    RawConnection reader(*port, "", 4096);
    ASSERT_TRUE(reader.Send("POST /api/home/home HTTP/1.1\r\nHost: here\r\nContent-Length: 2\r\n\r\n{}"));
    ASSERT_TRUE(reader.ReceiveAtMost(12, 5).starts_with("HTTP/1.1 200"));
    {
        StoppedTogether reading;
        reading.Start([&](std::stop_token token) {
            while (!token.stop_requested())
            {
                reader.ReceiveAtMost(4096, 0.05);
                std::this_thread::sleep_for(50ms);
            }
        });
        std::this_thread::sleep_for(200ms);
        stop = true;
        running.join();
    }
    // The server's end has closed, and what the kernel held of the answer comes before the end.
    reader.ReceiveUntilClosed(10);
    EXPECT_TRUE(reader.WasClosedByPeer()) << "the connection outlived the front's run";
    api.reset();
}
