/*
 * Wraps one blocking TCP connection and a flag that tells whether it still seems usable.
 * Connecting tries the host's addresses in turn; after that, the outcome of each send and receive
 * passes through one helper, which clears the flag on lasting errors. A cleared flag leaves the
 * descriptor open until Close, which Connect and the destructor also call.
 */
#include "engine/net/TcpSocket.h"

#include <cerrno>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine
{

bool TcpSocket::Connect(const std::string& host, int port, int timeoutMilliseconds)
{
    Close();
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &addresses) != 0)
        return false;

    // Stops at the first address that answers. Each attempt has the full time-out, so two silent
    // addresses at 5 s take about 10 s.
    for (const addrinfo* address = addresses; address && !_IsConnected; address = address->ai_next)
    {
        _Socket = ::socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int enabled = 1;
        ::setsockopt(_Socket, IPPROTO_TCP, TCP_NODELAY, &enabled, sizeof enabled);
        // Set before connecting, because on Linux the send time-out also bounds connect.
        SetTimeouts(timeoutMilliseconds, timeoutMilliseconds);
        _IsConnected = ::connect(_Socket, address->ai_addr, address->ai_addrlen) == 0;
        if (!_IsConnected)
            Close();
    }
    ::freeaddrinfo(addresses);
    return _IsConnected;
}

void TcpSocket::SetTimeouts(int sendMilliseconds, int receiveMilliseconds)
{
    const auto set = [this](int option, int milliseconds) {
        // 1500 becomes 1 s and 500,000 µs. Zero means no time limit.
        const timeval limit{.tv_sec = milliseconds / 1000, .tv_usec = milliseconds % 1000 * 1000};
        ::setsockopt(_Socket, SOL_SOCKET, option, &limit, sizeof limit);
    };
    set(SO_SNDTIMEO, sendMilliseconds);
    set(SO_RCVTIMEO, receiveMilliseconds);
}

void TcpSocket::Close()
{
    _IsConnected = false;
    if (_Socket >= 0)
        ::close(_Socket);
    _Socket = -1;
}

bool TcpSocket::IsReadable() const
{
    return IsReadyFor(POLLIN);
}

bool TcpSocket::IsWritable() const
{
    return IsReadyFor(POLLOUT);
}

// Four bytes for IPv4, sixteen for IPv6, in network order; empty when the socket has no address to
// give.
std::vector<uint8_t> TcpSocket::LocalAddress() const
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getsockname(_Socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return {};
    const auto bytesOf = [](const auto& field) {
        const auto* first = reinterpret_cast<const uint8_t*>(&field);
        return std::vector<uint8_t>(first, first + sizeof field);
    };
    return address.ss_family == AF_INET ? bytesOf(reinterpret_cast<const sockaddr_in&>(address).sin_addr)
                                        : bytesOf(reinterpret_cast<const sockaddr_in6&>(address).sin6_addr);
}

int TcpSocket::Send(std::span<const uint8_t> bytes)
{
    return NoteOutcome(::send(_Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

int TcpSocket::Receive(std::span<uint8_t> buffer, bool peek)
{
    const int received = NoteOutcome(::recv(_Socket, buffer.data(), buffer.size(), peek ? MSG_PEEK : 0));
    // With an empty buffer, 0 says nothing about the peer.
    if (received == 0 && !buffer.empty())
        _IsConnected = false;
    return received;
}

// A zero time-out makes poll return at once. It also reports errors and hang-ups unasked, and it
// ignores a descriptor of -1, so a closed socket is never ready.
bool TcpSocket::IsReadyFor(short event) const
{
    pollfd socket{.fd = _Socket, .events = event, .revents = 0};
    return ::poll(&socket, 1, 0) > 0;
}

// Must directly follow the socket call, before anything else changes errno. EAGAIN is how an
// expired time-out shows, so it leaves the connection standing, as an interruption does.
int TcpSocket::NoteOutcome(long result)
{
    if (result < 0 && errno != EAGAIN && errno != EINTR)
        _IsConnected = false;
    return static_cast<int>(result);
}

} // namespace engine
