#include "support/LoopbackPeer.h"
#include "support/engine/EngineTest.h"

namespace connection_test
{
using support::LoopbackPeer;

TEST(MultiConnection, SendsSealedFramesInOrderEvenWhenThePeerFallsBehind)
{
    const LoopbackPeer peer;
    MultiMessage channel;
    // Far more than the socket's buffers take, so the worker has to resume in the middle of frames.
    constexpr uint8_t FrameCount = 200;
    for (uint8_t i = 0; i < FrameCount; ++i)
    {
        channel.setSocketData(SocketData::FromPayload(std::vector<uint8_t>(60000, i)));
        channel.send(false, false);
    }
    MultiManager::Instance()->sendSocketDataEntry();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    for (uint8_t i = 0; i < FrameCount; ++i)
    {
        SocketData frame = peer.ReadFrame();
        ASSERT_TRUE(frame.checkCrc());
        frame.decode(LoopbackPeer::Key);
        ASSERT_EQ(frame.getNetworkId(), channel.NetworkId());
        ASSERT_EQ(frame.Payload().back(), i);
    }
}

TEST(MultiConnection, ReassemblesFramesAndHoldsEarlyOnesForTheirChannelOnce)
{
    const LoopbackPeer peer;
    MsgTurnSync present;
    peer.Write(LoopbackPeer::OnWire(present.NetworkId() + 1, {0, 0, 0, 5}));
    for (const uint8_t byte : LoopbackPeer::OnWire(present.NetworkId(), {0, 0, 1, 0}))
    {
        peer.Write({&byte, 1});
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ASSERT_TRUE(LoopbackPeer::Await([&] { return present.receiveDataToClass(); }));
    EXPECT_EQ(present.Turn, 256);

    MsgTurnSync late;
    const MsgTurnSync later;
    EXPECT_EQ(late.getReceiveDataNum(), 1);
}

// A worker held up for longer than a frame may stay incomplete reads what came meanwhile before it judges the frame's
// age: the rest that has arrived completes it, and the link holds.
TEST(MultiConnection, ReadsTheRestOfAFrameThatCameWhileTheWorkerWasHeldUp)
{
    const LoopbackPeer peer;
    const Ref<MultiManager> manager = MultiManager::Instance();
    manager->BeginPlaying();
    MsgTurnSync channel;
    const std::vector<uint8_t> bytes = LoopbackPeer::OnWire(channel.NetworkId(), {0, 0, 1, 0});
    peer.Write(std::span(bytes).first(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    {
        const auto held = manager->HoldWorker();
        peer.Write(std::span(bytes).subspan(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    }
    ASSERT_TRUE(LoopbackPeer::Await([&] { return channel.receiveDataToClass(); }));
    EXPECT_EQ(channel.Turn, 256);
    EXPECT_TRUE(manager->isConnect());
}

/// A frame spoilt on the way: one byte flipped, or the frame cut short with nothing after it.
struct Break
{
    size_t At = 0;
    size_t Kept = SIZE_MAX;
};

class BrokenStream : public testing::TestWithParam<Break>
{
};

TEST_P(BrokenStream, EndsTheSessionAsDisconnected)
{
    const LoopbackPeer peer;
    const Ref<MultiManager> manager = MultiManager::Instance();
    manager->BeginPlaying();
    MsgTurnSync channel;
    std::vector<uint8_t> bytes = LoopbackPeer::OnWire(channel.NetworkId(), {0, 0, 0, 5});
    if (GetParam().Kept < bytes.size())
        bytes.resize(GetParam().Kept);
    else
        bytes.at(GetParam().At) ^= 0x10;
    peer.Write(bytes);

    ASSERT_TRUE(LoopbackPeer::Await([&] { return !manager->isConnect(); }));
    support::RunFrames();
    EXPECT_EQ(manager->GetError(), NET_ERROR::DISCONNECT);
    EXPECT_EQ(manager->GetErrorString()[0], "通信が切断されました");
    EXPECT_FALSE(manager->IsConnect());
    EXPECT_EQ(channel.getReceiveDataNum(), 0);
}

// Byte 2 makes the frame's size too small; byte 20 lies in the payload and breaks the CRC. A frame cut in its
// header or its payload never ends, and the stream cannot be read on.
INSTANTIATE_TEST_SUITE_P(MultiConnection, BrokenStream,
                         testing::Values(Break{.At = 2}, Break{.At = 20}, Break{.Kept = 10}, Break{.Kept = 20}));
} // namespace connection_test
