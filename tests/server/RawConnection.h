#pragma once

#include <arpa/inet.h>
#include <dirent.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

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
    // Whether the server's end has taken every byte sent on this connection: none waits here to be sent or to be
    // acknowledged. Its kernel takes them for a connection that its listener has not accepted yet too, so that a test
    // that holds the server knows what waits there for it.
    bool IsTakenByPeer() const
    {
        int pending = 0;
        return ioctl(_Socket, SIOCOUTQ, &pending) == 0 && pending == 0;
    }

    // Whether the server listening on `serverPort` has read every byte sent on this connection besides: none waits in
    // the receive queue of its end, as the kernel's table of connections shows.
    bool IsReadByPeer(int serverPort) const
    {
        sockaddr_in address = {};
        socklen_t length = sizeof(address);
        getsockname(_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        // As the table writes an address: its four bytes as they lie in memory, then the port.
        char mine[16];
        std::snprintf(mine, sizeof(mine), "%08X:%04X", address.sin_addr.s_addr, ntohs(address.sin_port));
        bool isRead = false;
        ForEachOfTable(
            [&](const std::string& local, const std::string& remote, const std::string&, size_t, size_t received) {
                if (remote == mine && PortOf(local) == serverPort)
                    isRead = received == 0;
            });
        return isRead && IsTakenByPeer();
    }

    // For a server in this very process, which the test reaches through the process's own descriptors, cheaply however
    // many connections the machine holds: whether it has accepted this connection, and whether it has read every byte
    // sent on it besides.
    bool IsAcceptedHere() const { return ServerEndHere() >= 0; }
    bool IsReadHere() const
    {
        int unread = 0;
        const int end = ServerEndHere();
        return end >= 0 && ioctl(end, FIONREAD, &unread) == 0 && unread == 0 && IsTakenByPeer();
    }

    // Whether the kernel has handed the server every connection made to its listener on `serverPort` within `limit`:
    // none is half open there any longer, held back for its first bytes, and none waits in the listener's queue to be
    // taken. A loaded machine hands thousands of silent connections over well after their wait is over.
    static bool AwaitHandedOver(int serverPort, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        const auto isHandedOver = [serverPort] {
            bool isHanded = true;
            ForEachOfTable(
                [&](const std::string& local, const std::string&, const std::string& state, size_t, size_t received) {
                    // A listener's receive queue is the number of connections that wait for it to take them.
                    if (PortOf(local) == serverPort && (state == "03" || (state == "0A" && received > 0)))
                        isHanded = false;
                });
            return isHanded;
        };
        for (const auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;)
        {
            if (isHandedOver())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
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
    // Each IPv4 connection of the kernel's table: its ends, its state and its queues, as the table writes them.
    template <class Visit>
    static void ForEachOfTable(const Visit& visit)
    {
        std::ifstream table("/proc/net/tcp");
        std::string line;
        std::getline(table, line);
        while (std::getline(table, line))
        {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues;
            fields >> slot >> local >> remote >> state >> queues;
            const size_t colon = queues.find(':');
            if (colon != std::string::npos)
                visit(local, remote, state, std::stoul(queues.substr(0, colon), nullptr, 16),
                      std::stoul(queues.substr(colon + 1), nullptr, 16));
        }
    }

    // The descriptor of this process whose peer is this end, or -1.
    int ServerEndHere() const
    {
        sockaddr_in mine = {};
        socklen_t length = sizeof(mine);
        getsockname(_Socket, reinterpret_cast<sockaddr*>(&mine), &length);
        int found = -1;
        if (DIR* descriptors = opendir("/proc/self/fd"))
        {
            while (const dirent* entry = readdir(descriptors))
            {
                const int descriptor = std::atoi(entry->d_name);
                sockaddr_in peer = {};
                socklen_t size = sizeof(peer);
                if (descriptor != _Socket && entry->d_name[0] != '.' &&
                    getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
                    peer.sin_family == AF_INET && peer.sin_port == mine.sin_port &&
                    peer.sin_addr.s_addr == mine.sin_addr.s_addr)
                {
                    found = descriptor;
                    break;
                }
            }
            closedir(descriptors);
        }
        return found;
    }

    static int PortOf(const std::string& end) { return std::stoi(end.substr(end.find(':') + 1), nullptr, 16); }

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
