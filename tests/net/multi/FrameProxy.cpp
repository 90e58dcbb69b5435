#include "net/multi/FrameProxy.h"

#include "net/multi/wire/SessionRecords.h"
#include "net/multi/wire/SocketData.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <stdexcept>

namespace multi_peer
{
namespace frame_proxy
{
// A spike now and then, among the ordinary holds.
constexpr int SpikeOdds = 40;
// The spoilt frame is one of the next this many.
constexpr int SpoilWindow = 12;
constexpr int GarbledBytes = 3;

int Listen()
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0)
    {
        close(listener);
        throw std::runtime_error("the frame proxy cannot listen");
    }
    return listener;
}

int PortOf(int listener)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

int Dial(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    const int dialled = socket(AF_INET, SOCK_STREAM, 0);
    const bool isConnected = connect(dialled, found->ai_addr, found->ai_addrlen) == 0;
    freeaddrinfo(found);
    if (!isConnected)
    {
        close(dialled);
        return -1;
    }
    return dialled;
}

bool ReadExactly(int from, uint8_t* bytes, size_t count)
{
    while (count > 0)
    {
        const ssize_t got = recv(from, bytes, count, 0);
        if (got <= 0)
            return false;
        bytes += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int to, const std::vector<uint8_t>& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        const ssize_t put = send(to, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (put <= 0)
            return false;
        sent += static_cast<size_t>(put);
    }
    return true;
}
} // namespace frame_proxy

struct FrameProxy::Listener
{
    int Socket = frame_proxy::Listen();
    ~Listener() { close(Socket); }
};

FrameProxy::FrameProxy(std::string matchingHost, int matchingPort, uint32_t key, LinkFaults faults)
    : _MatchingHost(std::move(matchingHost)), _MatchingPort(matchingPort), _Key(key), _Faults(faults),
      _MatchingFront(std::make_unique<Listener>()), _SessionFront(std::make_unique<Listener>()), _Dice(faults.Seed)
{
    _Accepting.emplace_back([this] { AcceptLoop(*_MatchingFront, false); });
    _Accepting.emplace_back([this] { AcceptLoop(*_SessionFront, true); });
}

FrameProxy::~FrameProxy()
{
    _IsStopping = true;
    shutdown(_MatchingFront->Socket, SHUT_RDWR);
    shutdown(_SessionFront->Socket, SHUT_RDWR);
    for (std::thread& thread : _Accepting)
        thread.join();
    // No pump starts once the accept loops have ended.
    {
        const std::scoped_lock lock(_Lock);
        for (const int socket : _Sockets)
            shutdown(socket, SHUT_RDWR);
    }
    for (std::thread& thread : _Pumps)
        thread.join();
    for (const int socket : _Sockets)
        close(socket);
}

int FrameProxy::MatchingPort() const
{
    return frame_proxy::PortOf(_MatchingFront->Socket);
}

void FrameProxy::SpoilSoon(Spoil spoil)
{
    const std::scoped_lock lock(_Lock);
    _Spoil = spoil;
    _SpoilCountdown = 1 + static_cast<int>(_Dice() % frame_proxy::SpoilWindow);
    _SpoilsToPeer = _Dice() % 2 == 0;
}

void FrameProxy::AcceptLoop(Listener& listener, bool isSession)
{
    while (!_IsStopping)
    {
        const int peer = accept(listener.Socket, nullptr, nullptr);
        if (peer < 0)
            return;
        std::string host = _MatchingHost;
        int port = _MatchingPort;
        if (isSession)
        {
            const std::scoped_lock lock(_Lock);
            host = _SessionHost;
            port = _SessionPort;
        }
        const int target = frame_proxy::Dial(host, port);
        const std::scoped_lock lock(_Lock);
        _Sockets.push_back(peer);
        if (target < 0)
        {
            shutdown(peer, SHUT_RDWR);
            continue;
        }
        _Sockets.push_back(target);
        _Pumps.emplace_back([this, peer, target, isSession] { Carry(peer, target, isSession, false); });
        _Pumps.emplace_back([this, peer, target, isSession] { Carry(target, peer, isSession, true); });
    }
}

// Reads whole frames, which a writer beside it sends on at their release times, in order.
void FrameProxy::Carry(int from, int to, bool isSession, bool isToPeer)
{
    using Clock = std::chrono::steady_clock;
    struct Held
    {
        Clock::time_point Release;
        std::vector<uint8_t> Bytes;
    };
    std::mutex lock;
    std::condition_variable woken;
    std::deque<Held> held;
    bool isEnded = false;
    std::thread writer([&] {
        std::unique_lock guard(lock);
        while (true)
        {
            woken.wait(guard, [&] { return isEnded || !held.empty(); });
            if (held.empty())
                break;
            const Clock::time_point release = held.front().Release;
            if (woken.wait_until(guard, release, [&] { return _IsStopping.load(); }))
                break;
            const std::vector<uint8_t> bytes = std::move(held.front().Bytes);
            held.pop_front();
            guard.unlock();
            const bool isSent = frame_proxy::WriteAll(to, bytes);
            guard.lock();
            if (!isSent)
                break;
        }
        // One side gone ends the other too, as a broken link does.
        shutdown(to, SHUT_RDWR);
        shutdown(from, SHUT_RDWR);
    });

    Clock::time_point lastRelease = Clock::now();
    while (true)
    {
        std::vector<uint8_t> frame(MULTI_DATA::HEADER_DATA_SIZE + 2);
        if (!frame_proxy::ReadExactly(from, frame.data(), frame.size()))
            break;
        const size_t size = BitConv::ToUInt16(frame, MULTI_DATA::HEADER_DATA_SIZE);
        if (size < frame.size())
            break;
        frame.resize(size);
        if (!frame_proxy::ReadExactly(from, frame.data() + MULTI_DATA::HEADER_DATA_SIZE + 2,
                                      size - MULTI_DATA::HEADER_DATA_SIZE - 2))
            break;
        std::vector<uint8_t> passed = Pass(std::move(frame), isSession, isToPeer);
        const int hold = isSession ? HoldFor() : 0;
        lastRelease = std::max(lastRelease, Clock::now() + std::chrono::milliseconds(hold));
        const std::scoped_lock guard(lock);
        held.push_back({lastRelease, std::move(passed)});
        woken.notify_all();
    }
    {
        const std::scoped_lock guard(lock);
        isEnded = true;
        woken.notify_all();
    }
    writer.join();
}

int FrameProxy::HoldFor()
{
    const std::scoped_lock lock(_Lock);
    int hold = 0;
    if (_Faults.SpikeMilliseconds > 0 && _Dice() % frame_proxy::SpikeOdds == 0)
        hold = _Faults.SpikeMilliseconds;
    else if (_Faults.MostDelayMilliseconds > 0)
        hold = static_cast<int>(_Dice() % static_cast<uint32_t>(_Faults.MostDelayMilliseconds + 1));
    if (hold > 0)
    {
        ++_DelayedFrames;
        _LongestDelay = std::max(_LongestDelay.load(), hold);
    }
    return hold;
}

std::vector<uint8_t> FrameProxy::Pass(std::vector<uint8_t> frame, bool isSession, bool isToPeer)
{
    if (!isSession)
        return isToPeer ? PointAtSession(std::move(frame)) : frame;
    const std::scoped_lock lock(_Lock);
    const bool hasPayload = frame.size() > static_cast<size_t>(MULTI_DATA::EMPTY_FRAME_SIZE);
    if (_SpoilCountdown == 0 || isToPeer != _SpoilsToPeer || (_Spoil == Spoil::Garbage && !hasPayload) ||
        --_SpoilCountdown > 0)
        return frame;
    switch (_Spoil)
    {
    case Spoil::Garble:
        // Past the size, so that the receiver still finds the frame's end, and then its broken seal.
        for (int flip = 0; flip < frame_proxy::GarbledBytes; ++flip)
        {
            const size_t at = MULTI_DATA::HEADER_DATA_SIZE + 2 + _Dice() % (frame.size() - 3);
            frame[at] ^= static_cast<uint8_t>(1 + _Dice() % 255);
        }
        break;
    case Spoil::Truncate: frame.resize(frame.size() / 2); break;
    case Spoil::Garbage: {
        SocketData sealed;
        sealed.data = std::move(frame);
        for (size_t at = MULTI_DATA::HEADER_SIZE; at + MULTI_DATA::CRC_SIZE < sealed.data.size(); ++at)
            sealed.data[at] = static_cast<uint8_t>(_Dice());
        sealed.setCrc();
        frame = std::move(sealed.data);
        break;
    }
    }
    _HasSpoilt = true;
    return frame;
}

// The matching server's answer names the session server; the peer is sent to this link's front instead.
std::vector<uint8_t> FrameProxy::PointAtSession(std::vector<uint8_t> frame)
{
    SocketData reply;
    reply.data = std::move(frame);
    const auto kind = session_wire::KindOf(reply.getDataType());
    if (kind != MULTI_DATA_TYPE::CREATE_SESSION_RESULT && kind != MULTI_DATA_TYPE::JOIN_SESSION_RESULT)
        return std::move(reply.data);
    SocketData plain = reply;
    plain.decode(_Key);
    std::optional<session_wire::SessionResult> result = session_wire::SessionResult::Read(plain.Payload());
    if (!result || result->result != session_wire::Success)
        return std::move(reply.data);
    {
        const std::scoped_lock lock(_Lock);
        _SessionHost = result->domainName;
        _SessionPort = result->portNo;
    }
    result->domainName = "127.0.0.1";
    result->portNo = static_cast<uint16_t>(frame_proxy::PortOf(_SessionFront->Socket));
    SocketData pointed = SocketData::FromPayload(result->Pack());
    pointed.setDataType(plain.getDataType());
    pointed.setDataSize(static_cast<uint16_t>(pointed.getSize()));
    pointed.setNetworkId(plain.getNetworkId());
    pointed.setUserId(plain.getUserId());
    pointed.setSessionTime(plain.getSessionTime());
    pointed.setSessionId(plain.getSessionId());
    pointed.encode(_Key);
    pointed.setCrc();
    return std::move(pointed.data);
}
} // namespace multi_peer
