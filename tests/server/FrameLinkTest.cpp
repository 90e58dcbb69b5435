#include "server/multi/FrameLink.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace frame_link_test
{
using namespace std::chrono_literals;
namespace asio = boost::asio;
using server::multi::FrameLink;
using server::multi::LinkBudget;

// Links on the loopback network, each with its peer a plain socket that the test reads or writes by hand. The peer's
// buffer is small and the link keeps its own so, so that what the peer does not read backs up into the link's queue at
// once.
class FrameLinks : public testing::Test
{
protected:
    struct Opened
    {
        explicit Opened(asio::io_context& io) : Peer(io) {}

        std::shared_ptr<FrameLink> Link;
        asio::ip::tcp::socket Peer;
        std::atomic<bool> IsClosed = false;
    };

    void SetUp() override
    {
        _Acceptor.open(asio::ip::tcp::v4());
        _Acceptor.bind({asio::ip::make_address("127.0.0.1"), 0});
        _Acceptor.listen();
        _Thread = std::jthread([this] { _Io.run(); });
    }

    void TearDown() override
    {
        for (const auto& opened : _Opened)
            asio::post(opened->Link->Executor(), [link = opened->Link] { link->Close(); });
        _Work.reset();
        _Thread.join();
    }

    // `onClose` runs as the link tells its owner that it has closed.
    Opened& Open(FrameLink::Limits limits, std::shared_ptr<LinkBudget> budget = {},
                 std::function<void(Opened&)> onClose = {})
    {
        auto opened = std::make_unique<Opened>(_Io);
        opened->Peer.connect(_Acceptor.local_endpoint());
        asio::ip::tcp::socket served(asio::make_strand(_Io));
        _Acceptor.accept(served);
        opened->Peer.set_option(asio::socket_base::receive_buffer_size(16384));
        opened->Link = std::make_shared<FrameLink>(std::move(served), Key, limits, std::move(budget));
        opened->Link->Start([](FrameLink&, const SocketData&, const FrameLink::Wire&) {},
                            [held = opened.get(), onClose = std::move(onClose)](FrameLink&) {
                                if (onClose)
                                    onClose(*held);
                                held->IsClosed = true;
                            });
        _Opened.push_back(std::move(opened));
        return *_Opened.back();
    }

    // Reads at about this rate for this long, or until `isDone` says so; whether the peer saw the link close.
    static bool ReadAt(asio::ip::tcp::socket& peer, size_t bytesPerSecond, std::chrono::milliseconds span,
                       std::vector<uint8_t>* seen = nullptr, const std::function<bool()>& isDone = {})
    {
        const auto until = std::chrono::steady_clock::now() + span;
        std::array<uint8_t, 512> piece{};
        peer.non_blocking(true);
        while (std::chrono::steady_clock::now() < until && !(isDone && isDone()))
        {
            boost::system::error_code error;
            const size_t read = peer.read_some(asio::buffer(piece), error);
            if (error == asio::error::eof || error == asio::error::connection_reset)
                return true;
            if (seen)
                seen->insert(seen->end(), piece.begin(), piece.begin() + read);
            std::this_thread::sleep_for(read == 0 ? 5ms : std::chrono::microseconds(read * 1000000 / bytesPerSecond));
        }
        return false;
    }

    static FrameLink::Wire Bytes(size_t size, uint8_t fill)
    {
        return std::make_shared<const std::vector<uint8_t>>(size, fill);
    }

    // A frame's header as a peer sends it: the size is readable whatever the scrambling.
    static std::vector<uint8_t> Prefix(uint16_t size)
    {
        std::vector<uint8_t> bytes(MULTI_DATA::HEADER_SIZE, 0);
        bytes[MULTI_DATA::HEADER_DATA_SIZE] = static_cast<uint8_t>(size >> 8);
        bytes[MULTI_DATA::HEADER_DATA_SIZE + 1] = static_cast<uint8_t>(size & 0xFF);
        return bytes;
    }

    // A whole frame of this size, sealed as a peer seals it.
    static std::vector<uint8_t> Sealed(size_t size)
    {
        SocketData frame = SocketData::FromPayload(std::vector<uint8_t>(size - MULTI_DATA::EMPTY_FRAME_SIZE, 9));
        frame.setDataSize(static_cast<uint16_t>(frame.getSize()));
        frame.encode(Key);
        frame.setCrc();
        return frame.data;
    }

    static bool AwaitClosed(const Opened& opened, std::chrono::milliseconds wait = 5s)
    {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (!opened.IsClosed && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(10ms);
        return opened.IsClosed;
    }

    static constexpr uint32_t Key = 0x1234;
    static constexpr FrameLink::Limits Quick{.MostFrameBytes = 2048,
                                             .FrameTime = 300ms,
                                             .LeastBytesPerSecond = 1024,
                                             .FairBacklog = 32 * 1024,
                                             .MostQueuedBytes = 128 * 1024,
                                             .StallTime = 2s};

private:
    asio::io_context _Io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> _Work{_Io.get_executor()};
    asio::ip::tcp::acceptor _Acceptor{_Io};
    std::vector<std::unique_ptr<Opened>> _Opened;
    std::jthread _Thread;
};

// A member that keeps sending within any allowance fills a slow reader's queue; it is the one cut, its frames are
// dropped, those still on their way too, and the reader, which keeps up with the others' traffic, stays and goes on
// hearing them.
TEST_F(FrameLinks, TheSenderThatFillsASlowReadersQueueIsCutNotTheReader)
{
    constexpr FrameLink::Sender Griefer = 7;
    constexpr FrameLink::Sender Host = 3;
    // On loopback a segment may be 64 KB, so a slow reader's window opens again only once half its buffer has drained:
    // at 8 KB a second nothing goes out for some 1.5 s at a time, longer when the reader is starved on a busy machine.
    // The stall time stays well clear of that, as the server's own is of a real line's pauses.
    FrameLink::Limits limits = Quick;
    limits.StallTime = 6s;
    Opened& reader = Open(limits);
    // The peer sends nothing, and the test takes longer than the link's default silence on a busy machine.
    asio::post(reader.Link->Executor(), [link = reader.Link] { link->SetIdleLimit(60s); });
    std::mutex lock;
    std::vector<FrameLink::Sender> cut;
    reader.Link->OnHeavySender([&](FrameLink::Sender sender) {
        const std::scoped_lock held(lock);
        cut.push_back(sender);
    });
    const auto isGrieferCut = [&] {
        const std::scoped_lock held(lock);
        return std::ranges::find(cut, Griefer) != cut.end();
    };
    // Stopped by its end on every way out of the test, so that the fixture's teardown is not held by it.
    std::jthread senders([&](const std::stop_token& sending) {
        for (int tick = 0; !sending.stop_requested(); ++tick)
        {
            // 40 KB a second from the griefer, a few dozen bytes a tick from the host.
            if (!isGrieferCut())
                reader.Link->Pass(Bytes(1000, 0x77), Griefer);
            if (tick % 10 == 0)
                reader.Link->Pass(Bytes(40, 0xAA), Host);
            std::this_thread::sleep_for(25ms);
        }
    });
    // The reader takes 8 KB a second, a 64 kbit/s line, until the griefer is cut (some 3 s on a quiet machine) and a
    // second longer.
    std::vector<uint8_t> seen;
    std::optional<std::chrono::steady_clock::time_point> cutAt;
    const bool isReaderCut = ReadAt(reader.Peer, 8000, 20s, &seen, [&] {
        if (!cutAt && isGrieferCut())
            cutAt = std::chrono::steady_clock::now();
        return cutAt && std::chrono::steady_clock::now() - *cutAt > 1s;
    });
    senders.request_stop();
    senders.join();
    EXPECT_FALSE(isReaderCut);
    {
        const std::scoped_lock held(lock);
        EXPECT_EQ(cut, std::vector<FrameLink::Sender>{Griefer});
    }
    // The griefer is remembered: what it sent that is still on its way, relayed before its own link has closed, is
    // dropped. The host's frames still come, after what the kernel's buffers still hold of the griefer's earlier ones
    // (some 50 KB).
    for (int i = 0; i < 8; ++i)
        reader.Link->Pass(Bytes(1000, 0x66), Griefer);
    reader.Link->Pass(Bytes(40, 0xBB), Host);
    seen.clear();
    EXPECT_FALSE(ReadAt(reader.Peer, 1000000, 10s, &seen, [&] { return std::ranges::find(seen, 0xBB) != seen.end(); }));
    EXPECT_NE(std::ranges::find(seen, 0xBB), seen.end()) << seen.size() << " bytes read";
    EXPECT_EQ(std::ranges::find(seen, 0x66), seen.end()) << "the cut griefer's frames came through again";
    EXPECT_FALSE(reader.IsClosed);
}

// A peer that hardly reads cannot keep up with anyone: it is cut itself, and the member that sends to it is not.
TEST_F(FrameLinks, AReaderThatCannotKeepUpIsCutItself)
{
    Opened& reader = Open(Quick);
    std::atomic<int> cuts = 0;
    reader.Link->OnHeavySender([&](FrameLink::Sender) { ++cuts; });
    for (int i = 0; i < 200 && !reader.IsClosed; ++i)
    {
        reader.Link->Pass(Bytes(1000, 1), 3);
        std::this_thread::sleep_for(10ms);
        if (i % 20 == 0)
            ReadAt(reader.Peer, 1000000, 1ms);
    }
    EXPECT_TRUE(AwaitClosed(reader));
    EXPECT_EQ(cuts, 0);
}

// A backlog that its peer does not take waits while it is young, however far past the fair backlog, and the link is
// cut once the backlog is older than the stall time, though it is well under the most a link may queue. The server's
// own frames name no sender to cut instead.
TEST_F(FrameLinks, ABacklogThatIsNotTakenIsCutOnceItOutlivesTheStallTime)
{
    Opened& reader = Open(Quick);
    const auto frame = [] { return SocketData::FromPayload(std::vector<uint8_t>(1000, 1)); };
    // What the sockets take leaves some 50 to 110 KB queued: past the fair 32 KiB, under the most of 128 KiB.
    for (int i = 0; i < 110; ++i)
        reader.Link->Send(frame());
    std::this_thread::sleep_for(Quick.StallTime / 4);
    reader.Link->Send(frame());
    EXPECT_FALSE(AwaitClosed(reader, 100ms)) << "a young backlog was cut";
    std::this_thread::sleep_for(Quick.StallTime);
    reader.Link->Send(frame());
    EXPECT_TRUE(AwaitClosed(reader)) << "a backlog older than the stall time was kept";
}

// The links of one listener share one budget for what they queue: once it is spent, a link that holds more than its
// part of it and is not reading goes at once, without the time that a lone backlog is given.
TEST_F(FrameLinks, TheQueuesOfAllLinksShareOneBudget)
{
    const auto budget = std::make_shared<LinkBudget>();
    budget->MostQueuedBytes = 16 * 1024;
    FrameLink::Limits roomy = Quick;
    roomy.FairBacklog = roomy.MostQueuedBytes = 1024 * 1024;
    Opened& first = Open(roomy, budget);
    Opened& second = Open(roomy, budget);
    const auto started = std::chrono::steady_clock::now();
    while ((!first.IsClosed || !second.IsClosed) && std::chrono::steady_clock::now() - started < Quick.StallTime)
    {
        first.Link->Pass(Bytes(1000, 1), 3);
        second.Link->Pass(Bytes(1000, 1), 3);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(first.IsClosed);
    EXPECT_TRUE(second.IsClosed);
    EXPECT_LT(std::chrono::steady_clock::now() - started, Quick.StallTime);
}

// A frame must say a size that the link takes, come whole in time, and leave room for others in what all the links
// may hold of unfinished frames together.
TEST_F(FrameLinks, UnfinishedFramesAreBoundInSizeTimeAndAllTogether)
{
    const auto send = [](Opened& opened, const std::vector<uint8_t>& bytes) {
        asio::write(opened.Peer, asio::buffer(bytes));
    };
    Opened& oversized = Open(Quick);
    send(oversized, Prefix(Quick.MostFrameBytes + 1));
    // Long before its frame's time would be up (2.3 s for the size it says), however slowly a busy machine runs.
    EXPECT_TRUE(AwaitClosed(oversized, 1s));

    // 2 KB at 1 KB a second: allowed 0.3 s and two more.
    Opened& steady = Open(Quick);
    Opened& trickle = Open(Quick);
    const auto frame = Sealed(2000);
    send(trickle, std::vector(frame.begin(), frame.begin() + 1000));
    for (size_t sent = 0; sent < frame.size(); sent += 500)
    {
        send(steady, std::vector(frame.begin() + sent, frame.begin() + sent + 500));
        std::this_thread::sleep_for(400ms);
    }
    EXPECT_TRUE(AwaitClosed(trickle, 2s)) << "a frame was let take forever";
    EXPECT_FALSE(steady.IsClosed) << "a frame sent at a fair pace was cut";

    // Four links that may hold 4 KB together: two half frames fit, the next that holds more than its part goes.
    const auto budget = std::make_shared<LinkBudget>();
    budget->MostPartialBytes = 4096;
    std::vector<Opened*> holders;
    for (int i = 0; i < 4; ++i)
        holders.push_back(&Open(Quick, budget));
    const auto held = std::chrono::steady_clock::now();
    for (Opened* holder : holders)
    {
        send(*holder, std::vector(frame.begin(), frame.begin() + 1900));
        std::this_thread::sleep_for(50ms);
    }
    // Judged once the link has read all four, and well before the first half frame's own time is up (2.2 s).
    const auto closed = [&] {
        return std::ranges::count_if(holders, [](const Opened* holder) { return holder->IsClosed.load(); });
    };
    while ((closed() != 2 || budget->PartialBytes != 2 * 1900) && std::chrono::steady_clock::now() - held < 1500ms)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(closed(), 2);
    EXPECT_LE(budget->PartialBytes, budget->MostPartialBytes);
}

// The owner hears that a link has closed before its peer can see the end: a member cut for a broken stream who comes
// straight back must find that its seat has been given back.
TEST_F(FrameLinks, TheOwnerHearsOfTheEndBeforeThePeerSeesIt)
{
    std::atomic<bool> isEndSeenFirst = false;
    Opened& broken = Open(Quick, {}, [&isEndSeenFirst](Opened& opened) {
        // Long enough for an end already sent to arrive on the loopback network.
        pollfd peer{.fd = opened.Peer.native_handle(), .events = POLLIN | POLLRDHUP};
        isEndSeenFirst = ::poll(&peer, 1, 100) > 0;
    });
    asio::write(broken.Peer, asio::buffer(Prefix(MULTI_DATA::EMPTY_FRAME_SIZE - 1)));
    ASSERT_TRUE(AwaitClosed(broken));
    EXPECT_FALSE(isEndSeenFirst) << "the peer saw the end before the owner heard of it";
    EXPECT_TRUE(ReadAt(broken.Peer, 1 << 20, 2s)) << "the link did not close";
}

// A link whose idle limit ran out while its step was busy, and which that step renewed (as the matching server does
// when it answers a request read that late), stays open, and what the step queued goes out. Two threads run the
// links, so that the timer's end is seen and its step queued while the busy one runs.
TEST(FrameLinkLife, ALimitRenewedAfterItRanOutKeepsTheLinkAndItsAnswer)
{
    constexpr uint32_t Key = 0x1234;
    const std::vector<uint8_t> Payload = {1, 2, 3};
    asio::io_context io;
    auto work = asio::make_work_guard(io);
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    asio::ip::tcp::socket peer(io);
    peer.connect(acceptor.local_endpoint());
    asio::ip::tcp::socket served(asio::make_strand(io));
    acceptor.accept(served);
    const auto link = std::make_shared<FrameLink>(std::move(served), Key);
    std::atomic<bool> isClosed = false;
    link->Start([](FrameLink&, const SocketData&, const FrameLink::Wire&) {},
                [&isClosed](FrameLink&) { isClosed = true; });
    std::promise<void> done;
    std::vector<std::jthread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&io] { io.run(); });
    // On every way out of the test, the link is closed and the work let go before the threads are joined, which would
    // otherwise run the context for ever.
    struct Closing
    {
        std::shared_ptr<FrameLink> link;
        asio::executor_work_guard<asio::io_context::executor_type>& work;
        ~Closing()
        {
            asio::post(link->Executor(), [link = link] { link->Close(); });
            work.reset();
        }
    } closing{link, work};

    asio::post(link->Executor(), [&] {
        link->SetIdleLimit(50ms, false);
        // Busy well past the limit: the other thread sees the timer end meanwhile.
        std::this_thread::sleep_for(1s);
        link->SetIdleLimit(10s, false);
        SocketData answer = SocketData::FromPayload(Payload);
        answer.setDataSize(static_cast<uint16_t>(answer.getSize()));
        link->Send(answer);
        done.set_value();
    });
    ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready) << "the busy step never ended";
    std::vector<uint8_t> seen(SocketData::FromPayload(Payload).getSize());
    pollfd readable{.fd = peer.native_handle(), .events = POLLIN};
    ASSERT_GT(::poll(&readable, 1, 5000), 0) << "nothing came";
    boost::system::error_code error;
    const size_t read = asio::read(peer, asio::buffer(seen), error);
    EXPECT_EQ(read, seen.size()) << "the link closed before its answer went: " << error.message();
    EXPECT_FALSE(isClosed);
}

// A step put off on a link, as a join waits its turn at the guess guard, goes with the link once it closes: a stopping
// server closes its links and its network threads end at once. Kept, its timer held them for the rest of the wait
// (a stop that took 3 to 4 s beside a crowd naming wrong rooms), and a wait past the stop's own bound cut it short.
TEST(FrameLinkLife, AStepPutOffGoesWithTheLinkAsItCloses)
{
    constexpr auto Wait = 3000ms;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    asio::ip::tcp::socket peer(io);
    peer.connect(acceptor.local_endpoint());
    asio::ip::tcp::socket served(asio::make_strand(io));
    acceptor.accept(served);
    const auto link = std::make_shared<FrameLink>(std::move(served), 0x1234);
    link->Start([](FrameLink&, const SocketData&, const FrameLink::Wire&) {}, [](FrameLink&) {});
    bool isRun = false;
    bool isPutOffWhenClosed = false;
    asio::post(link->Executor(), [&] {
        link->After(Wait, [&isRun] { isRun = true; });
        link->Close();
        link->After(Wait, [&isRun] { isRun = true; });
        isPutOffWhenClosed = true;
    });
    const auto begun = std::chrono::steady_clock::now();
    io.run();
    EXPECT_TRUE(isPutOffWhenClosed);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, Wait / 2) << "a closed link's step held the threads";
    EXPECT_FALSE(isRun);
}

// Whether a link has heard its peer, as another thread asks it: not before anything has come, and from the moment the
// first bytes have, whether the link has read them yet (its strand held, so that they wait in the kernel) or not.
TEST_F(FrameLinks, ALinkHasHeardItsPeerOnceBytesHaveComeReadOrNot)
{
    Opened& opened = Open(Quick);
    std::promise<void> held;
    std::promise<void> release;
    asio::post(opened.Link->Executor(), [&held, released = release.get_future()] {
        held.set_value();
        released.wait();
    });
    ASSERT_EQ(held.get_future().wait_for(5s), std::future_status::ready);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(opened.Link->HasHeard()) << "before anything came";
    asio::write(opened.Peer, asio::buffer(Prefix(100)));
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(opened.Link->HasHeard()) << "with its bytes unread in the kernel";
    release.set_value();
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(opened.Link->HasHeard()) << "once it has read them";
}

} // namespace frame_link_test
