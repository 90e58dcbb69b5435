#include "engine/platform/TextFormat.h"
#include "server/RawConnection.h"
#include "server/core/HttpServer.h"
#include "server/core/NetworkFront.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

// The API's workers are shared by party: a free worker takes the next request of the group with the fewest requests
// running. An API front of its own in this process, with two workers, whose crowd's requests are held until the test
// lets them go one at a time, so that the order in which the workers take what waits is counted rather than timed. A
// handler learns of its request a moment after its worker took it from the line: with both workers free at once, the
// one that took the bystander's may record it after the other has run several of the crowd's, so only one is let go.
TEST(ApiWorkers, AFreeWorkerTakesABystandersRequestBeforeACrowdsThatCameFirst)
{
    constexpr int Workers = 2;
    constexpr int Crowd = 40;
    std::counting_semaphore<Crowd> letGo{0};
    std::mutex lock;
    std::vector<std::string> taken;
    const auto serve = [&](const server::ApiRequest& request) {
        {
            const std::scoped_lock held(lock);
            taken.push_back(request.Path);
        }
        if (request.Path == "/api/crowd")
            letGo.try_acquire_for(std::chrono::seconds(60));
        return server::ApiResponse{.Body = "{}"};
    };
    const auto takenCount = [&] {
        const std::scoped_lock held(lock);
        return taken.size();
    };
    server::NetworkFront front{1};
    server::HttpServer api(front, serve, Workers, server::HttpServer::MaxConnections);
    const auto port = api.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<bool> stop = false;
    std::thread running([&] { front.Run(stop); });
    const auto request = [](std::string_view path) {
        return engine::Format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{{}}", path);
    };

    // Waits until the server has done what `done` says, or tells that it has not after a while that no load reaches;
    // the test goes on all the same, so that the held requests are let go and the front stops.
    const auto awaits = [](const auto& done) {
        for (const auto start = std::chrono::steady_clock::now(); !done();)
        {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    };

    // The crowd, from one network, holds both workers, and the rest of its requests wait for them.
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Crowd; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(*port, engine::Format("127.0.20.{}", 2 + i)));
        EXPECT_TRUE(crowd.back()->Send(request("/api/crowd"))) << i;
    }
    const auto inLine = [&](size_t waiting) {
        return awaits([&] { return takenCount() == Workers && api.WaitingRequests() == waiting; });
    };
    EXPECT_TRUE(inLine(Crowd - Workers)) << takenCount() << " taken, " << api.WaitingRequests() << " waiting";
    RawConnection bystander(*port, "127.0.21.2");
    EXPECT_TRUE(bystander.Send(request("/api/bystander")));
    EXPECT_TRUE(inLine(Crowd - Workers + 1)) << takenCount() << " taken, " << api.WaitingRequests() << " waiting";
    // One of the crowd's running requests ends, and its worker takes the next: the other is still held by the crowd.
    letGo.release();
    EXPECT_TRUE(awaits([&] { return takenCount() > Workers; })) << takenCount() << " taken";
    {
        const std::scoped_lock held(lock);
        // First come, first served, the crowd's whole line went first.
        EXPECT_EQ(taken.at(Workers), "/api/bystander") << "taken next by the worker that came free";
    }
    letGo.release(Crowd - 1);

    EXPECT_TRUE(bystander.ReceiveAtMost(12, 10).starts_with("HTTP/1.1 200"));
    for (const auto& connection : crowd)
        EXPECT_TRUE(connection->ReceiveAtMost(12, 10).starts_with("HTTP/1.1 200"));
    stop = true;
    running.join();
    EXPECT_EQ(taken.size(), size_t{Crowd + 1});
}
