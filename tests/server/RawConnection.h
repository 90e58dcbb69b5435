#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

// A client that speaks HTTP byte by byte, or not at all, to a server on this machine.
class RawConnection
{
public:
    // From `source`, a loopback address such as 127.0.3.2, or from the kernel's choice when empty; with a receive
    // buffer of that many bytes when given, as a slow link would have.
    explicit RawConnection(int port, const std::string& source = "", int receiveBuffer = 0)
        : _Socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        if (receiveBuffer > 0)
            setsockopt(_Socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        // A server that reads nothing more holds a send up for a while at most.
        const timeval sendTime = {5, 0};
        setsockopt(_Socket, SOL_SOCKET, SO_SNDTIMEO, &sendTime, sizeof(sendTime));
        if (!source.empty())
        {
            sockaddr_in local = {};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, source.c_str(), &local.sin_addr);
            // The port is chosen at connect, so that many such connections do not run out of ports.
            const int late = 1;
            setsockopt(_Socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof(late));
            if (bind(_Socket, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0)
                return;
        }
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _IsConnected = connect(_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() { close(_Socket); }
    RawConnection(const RawConnection&) = delete;

    bool IsConnected() const { return _IsConnected; }
    // The port of this end, by which the kernel's tables name the connection.
    int LocalPort() const
    {
        sockaddr_in address = {};
        socklen_t length = sizeof(address);
        getsockname(_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }
    bool Send(std::string_view bytes) const
    {
        return send(_Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // Tells the server that nothing more is coming, as a client that has sent its request whole and waits does.
    void CloseSending() const { shutdown(_Socket, SHUT_WR); }

    // All that arrives until the server closes the connection, or until the time is up.
    std::string ReceiveUntilClosed(double seconds)
    {
        std::string received;
        const auto end =
            std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
        while (!_IsClosedByPeer && std::chrono::steady_clock::now() < end)
            received += ReceiveSome(end);
        return received;
    }

    // At most `most` bytes of what has arrived, waiting up to the time given for the first of them.
    std::string ReceiveAtMost(size_t most, double seconds)
    {
        const auto end =
            std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
        return ReceiveSome(end, most);
    }

    // Whether anything has come from the server, or it has closed or reset the connection, looked at without taking
    // what has come.
    bool HasHeard() const
    {
        pollfd waiting = {_Socket, POLLIN, 0};
        return poll(&waiting, 1, 0) > 0;
    }

    // Whether a receive has found it closed by the server.
    bool WasClosedByPeer() const { return _IsClosedByPeer; }

    // Whether the server has reset it rather than ended it in order: a receive said so, or the kernel holds it closed,
    // where an end in order leaves it waiting for this side's (a reset after that end says nothing to a receive).
    bool WasResetByPeer() const
    {
        tcp_info info = {};
        socklen_t size = sizeof(info);
        return _IsResetByPeer ||
               (getsockopt(_Socket, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 && info.tcpi_state == TCP_CLOSE);
    }

    // Whether the server has closed it, looked at without waiting.
    bool IsClosedByPeer()
    {
        ReceiveSome(std::chrono::steady_clock::now());
        return _IsClosedByPeer;
    }

    // Whether the server has closed it, past whatever it sent before it closed, looked at without waiting.
    bool IsGone()
    {
        while (!ReceiveSome(std::chrono::steady_clock::now()).empty())
            ;
        return _IsClosedByPeer;
    }

private:
    std::string ReceiveSome(std::chrono::steady_clock::time_point end, size_t most = 4096)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd waiting = {_Socket, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(std::max<int64_t>(0, left.count()))) <= 0)
            return "";
        char bytes[4096];
        const ssize_t count = recv(_Socket, bytes, std::min(sizeof(bytes), most), MSG_DONTWAIT);
        if (count <= 0)
        {
            _IsClosedByPeer = count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            _IsResetByPeer = _IsResetByPeer || (count < 0 && errno == ECONNRESET);
            return "";
        }
        return std::string(bytes, static_cast<size_t>(count));
    }

    int _Socket;
    bool _IsConnected = false;
    bool _IsClosedByPeer = false;
    bool _IsResetByPeer = false;
};
