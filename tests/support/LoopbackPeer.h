#pragma once

#include "net/multi/MultiManager.h"

namespace support
{

/// The far end of a real multiplayer connection: makes a MultiManager and accepts its socket on a loopback port.
class LoopbackPeer
{
public:
    static constexpr uint32_t Key = 0x5EC2E7;

    LoopbackPeer();
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;

    /// The bytes of a frame for this channel as they travel: scrambled and sealed.
    static std::vector<uint8_t> OnWire(uint16_t networkId, const std::vector<uint8_t>& payload);

    void Write(std::span<const uint8_t> bytes) const;
    /// The next frame that the game sent, still as it travelled; empty if none comes.
    SocketData ReadFrame() const;
    /// Waits in real time, because the connection's worker does.
    [[nodiscard]] static bool Await(const std::function<bool()>& condition);

private:
    bool Read(std::span<uint8_t> bytes) const;

    int _Listener = -1;
    int _Socket = -1;
};

} // namespace support
