#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine
{

/// A TCP client connection. Calls block up to their time-out, and a broken peer never raises a signal.
/// IsConnected may be read from any thread; callers serialise the rest.
class TcpSocket
{
public:
    TcpSocket() = default;
    ~TcpSocket() { Close(); }
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    /// Resolves the host and connects. The time-out holds for the connection and for later sends and receives.
    bool Connect(const std::string& host, int port, int timeoutMilliseconds);
    void SetTimeouts(int sendMilliseconds, int receiveMilliseconds);
    void Close();

    /// Connected, and no call since has found the connection broken.
    bool IsConnected() const { return _IsConnected; }
    /// Also true once the peer has closed, with nothing available.
    bool IsReadable() const;
    bool IsWritable() const;
    /// The bytes of this end's address.
    std::vector<uint8_t> LocalAddress() const;

    /// The number of bytes sent, which may be fewer than given; -1 on failure.
    int Send(std::span<const uint8_t> bytes);
    /// The number of bytes received; 0 when the peer has closed; -1 on failure. Peeking leaves them to be read again.
    int Receive(std::span<uint8_t> buffer, bool peek = false);

private:
    bool IsReadyFor(short event) const;
    int NoteOutcome(long result);

    int _Socket = -1;
    std::atomic<bool> _IsConnected = false;
};

} // namespace engine
