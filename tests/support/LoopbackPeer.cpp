/*
 * Plays the far side of a connection over a blocking TCP socket. The constructor listens, has the
 * manager connect and accepts it; after that, tests write raw bytes and read whole frames. The
 * manager is given the same key that OnWire encodes with, so the two sides agree.
 */
#include "support/LoopbackPeer.h"

#include "support/engine/EngineTest.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support
{
namespace loopback_peer
{
constexpr timeval Patience{.tv_sec = 10, .tv_usec = 0};
}

LoopbackPeer::LoopbackPeer() : _Listener(socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_TRUE(bind(_Listener, generic, length) == 0 && listen(_Listener, 1) == 0);
    // The port was left at zero, which lets the system pick a free one; this call writes the
    // chosen port back for Reconnect to use.
    getsockname(_Listener, generic, &length);
    // The accepted socket inherits this time-out.
    setsockopt(_Listener, SOL_SOCKET, SO_RCVTIMEO, &loopback_peer::Patience, sizeof loopback_peer::Patience);

    const Ref<MultiManager> manager = MultiManager::Instance() ? MultiManager::Instance() : Spawn<MultiManager>();
    manager->ConvertKey = Key;
    manager->InitManager(true);
    manager->Reconnect("127.0.0.1", ntohs(address.sin_port));
    _Socket = accept(_Listener, nullptr, nullptr);
    EXPECT_TRUE(Await([&manager] { return manager->isConnect(); }));
}

LoopbackPeer::~LoopbackPeer()
{
    close(_Socket);
    close(_Listener);
}

std::vector<uint8_t> LoopbackPeer::OnWire(uint16_t networkId, const std::vector<uint8_t>& payload)
{
    SocketData frame = SocketData::FromPayload(payload);
    frame.setDataSize(static_cast<uint16_t>(frame.getSize()));
    frame.setNetworkId(networkId);
    frame.encode(Key);
    // The checksum is set last, after the size, the channel and the encoding, because any later
    // change to the bytes would no longer match it.
    frame.setCrc();
    return frame.data;
}

void LoopbackPeer::Write(std::span<const uint8_t> bytes) const
{
    // With MSG_NOSIGNAL, writing to a closed connection fails this expectation instead of ending
    // the process with SIGPIPE.
    EXPECT_EQ(send(_Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

bool LoopbackPeer::Read(std::span<uint8_t> bytes) const
{
    // MSG_WAITALL gathers split segments until the span is full; a time-out or a closed connection
    // gives a smaller count and so false.
    return recv(_Socket, bytes.data(), bytes.size(), MSG_WAITALL) == static_cast<ssize_t>(bytes.size());
}

SocketData LoopbackPeer::ReadFrame() const
{
    MultiManager::Instance()->sendSocketDataEntry();
    SocketData frame;
    frame.allocate(MULTI_DATA::HEADER_SIZE);
    if (!Read(frame.data))
    {
        return {};
    }
    // The size in the header counts the header too, as OnWire sets it, so the resize keeps the
    // bytes already read and the rest go in behind them.
    frame.data.resize(frame.getDataSize());
    return Read(std::span(frame.data).subspan(MULTI_DATA::HEADER_SIZE)) ? frame : SocketData();
}

bool LoopbackPeer::Await(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(loopback_peer::Patience.tv_sec);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace support
