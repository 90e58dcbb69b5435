#include "heap/HeapTally.h"
#include "server/core/ReadyWork.h"
#include "server/multi/FrameListener.h"

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace frame_listener_heap_test
{
using namespace std::chrono_literals;
using server::multi::FrameLink;
using server::multi::FrameListener;

constexpr uint32_t Key = 0x5a17c3e1;

std::vector<uint8_t> Sealed(size_t size)
{
    SocketData frame = SocketData::FromPayload(std::vector<uint8_t>(size - MULTI_DATA::EMPTY_FRAME_SIZE, 9));
    frame.setDataSize(static_cast<uint16_t>(frame.getSize()));
    frame.encode(Key);
    frame.setCrc();
    return frame.data;
}

// A peer made with the system's own calls, so that nothing of it is taken from the tallied heap; each from an address
// of a /24 of its own, the costliest party for the listener's fair share.
int Connect(int i, int port)
{
    const int peer = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (peer < 0)
        return -1;
    char address[32];
    std::snprintf(address, sizeof address, "127.%d.%d.1", 1 + i / 250, i % 250);
    sockaddr_in from{.sin_family = AF_INET};
    inet_pton(AF_INET, address, &from.sin_addr);
    sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::bind(peer, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        (::connect(peer, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS))
    {
        ::close(peer);
        return -1;
    }
    return peer;
}

// What the listener holds for each connection, counted in the heap: idle, once a large frame has gone through it,
// and, beyond that, what its unfinished frames hold together. Everything runs on this thread, so that the tally sees
// each block taken and given back; the peers and the listener's connections take some 800 descriptors. Measured:
// 4,491 bytes in 31.3 blocks a connection idle, 4,466 once its frame is through, some 400 bytes and 6 blocks of it
// the link's standing in the network threads' lines (which the memory budget counts with those lines), some 840 bytes
// and 7 blocks its weight and its party's groups among the refusals (3,655 in 24.3 blocks without them); some 4,100
// more with a read buffer held while the link waits, some 16,000 more with its inbox kept after the frame. Of 384 links
// that each send 15 KB of a 16 KB frame, the 139 that fit a budget of 2 MiB stay and hold 2.4 MB beyond their state;
// without the budget, all of them stay and hold 6.3 MB.
TEST(FrameListenerHeap, AConnectionCostsItsOwnStateAndItsFramesOnlyTheirBudget)
{
    constexpr int Connections = 384;
    constexpr size_t PartialBudget = size_t{2} << 20;
    constexpr size_t UnfinishedBytes = 15000;
    std::vector<int> peers;
    peers.reserve(Connections);
    {
        // The ready work's one party for a step whose client was gone before it was named is made on its first use,
        // once for the process: made here, so that it is not taken for a block the listener left behind.
        boost::asio::io_context io;
        server::ReadyWork ready(io, 1);
        ready.Post(server::ReadyWork::Standing{}, [] {});
        io.poll();
    }
    const heap_tally::Tally before = heap_tally::Now();
    heap_tally::Tally idle;
    heap_tally::Tally afterFrames;
    heap_tally::Tally partial;
    int opened = 0;
    int framesTaken = 0;
    int staying = 0;
    {
        boost::asio::io_context io;
        // The links' steps take their turns in the lines of the one thread that runs `io`.
        server::ReadyWork ready(io, 1);
        FrameListener listener(ready, Key,
                               {.Links = 4 * Connections,
                                .LinksPerAddress = 64,
                                .MostPartialBytes = PartialBudget,
                                .MostQueuedBytes = PartialBudget});
        const auto port = listener.Bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        listener.Start([&opened](FrameLink&) { ++opened; },
                       [&framesTaken](FrameLink&, const SocketData&, const FrameLink::Wire&) { ++framesTaken; },
                       [](FrameLink&) {}, nullptr);
        io.poll();
        const heap_tally::Tally started = heap_tally::Now();
        const auto runUntil = [&io](const auto& isDone) {
            const auto until = std::chrono::steady_clock::now() + 10s;
            while (!isDone() && std::chrono::steady_clock::now() < until)
                io.run_for(5ms);
            // What became ready with the last step, such as a link's first wait, is taken too.
            io.run_for(20ms);
            return isDone();
        };
        // Whether every peer of the range sent the whole of `bytes`.
        const auto send = [&peers](const std::vector<uint8_t>& bytes, size_t first, size_t end) {
            for (size_t i = first; i < end; ++i)
            {
                if (::send(peers[i], bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
                    return false;
            }
            return true;
        };
        // In batches, so that no connection waits beyond the kernel's queue for a listener this thread is not running.
        for (int i = 0; i < Connections; ++i)
        {
            const int peer = Connect(i, *port);
            ASSERT_GE(peer, 0) << "connection " << i;
            peers.push_back(peer);
            if (peers.size() % 64 == 0)
                ASSERT_TRUE(runUntil([&] { return opened == static_cast<int>(peers.size()); }));
        }
        idle = heap_tally::Now() - started;

        const std::vector<uint8_t> whole = Sealed(12000);
        // A batch at a time, within the budget of unfinished frames.
        for (size_t first = 0; first < peers.size(); first += 64)
        {
            ASSERT_TRUE(send(whole, first, first + 64));
            ASSERT_TRUE(runUntil([&] { return framesTaken == static_cast<int>(first) + 64; }));
        }
        afterFrames = heap_tally::Now() - started;

        // 15 KB of a frame that says 16 KB, from each: far more than the budget, which keeps the links that fit it.
        std::vector<uint8_t> unfinished = Sealed(16000);
        unfinished.resize(UnfinishedBytes);
        ASSERT_TRUE(send(unfinished, 0, peers.size()));
        // Read once the heap stops changing between turns.
        std::int64_t lastBytes = -1;
        for (int steady = 0, turn = 0; steady < 4 && turn < 200; ++turn)
        {
            io.run_for(50ms);
            const std::int64_t bytes = heap_tally::Now().bytes;
            steady = bytes == lastBytes ? steady + 1 : 0;
            lastBytes = bytes;
        }
        partial = heap_tally::Now() - started;
        staying = static_cast<int>(std::ranges::count_if(peers, [](int peer) {
            char byte = 0;
            return ::recv(peer, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }));

        for (const int peer : peers)
            ::close(peer);
        listener.Stop();
        io.run_for(100ms);
    }
    const heap_tally::Tally left = heap_tally::Now() - before;
    EXPECT_EQ(opened, Connections);
    const double perConnection = static_cast<double>(afterFrames.bytes) / Connections;
    EXPECT_LE(static_cast<double>(idle.bytes) / Connections, 4900) << "an idle connection";
    // One block of them is its place among the links that have said nothing yet.
    EXPECT_LE(static_cast<double>(idle.blocks) / Connections, 34) << "an idle connection";
    EXPECT_LE(perConnection, 4900) << "a connection whose frame has gone through";
    // The links whose unfinished frames fit the budget stay, the others are cut; what the staying hold beyond their
    // own state is their frames, each in an inbox grown by doubling, so up to twice what the budget counts.
    const int fit = static_cast<int>(PartialBudget / UnfinishedBytes);
    EXPECT_GE(staying, fit - 3);
    EXPECT_LE(staying, fit + 1);
    const auto held = static_cast<double>(partial.bytes) - perConnection * staying;
    EXPECT_LE(held, 2.0 * PartialBudget) << "unfinished frames";
    EXPECT_GE(held, 0.5 * PartialBudget) << "no unfinished frame was held: the peers' bytes never came";
    EXPECT_EQ(left.blocks, 0) << "the listener left blocks behind";
}

} // namespace frame_listener_heap_test
