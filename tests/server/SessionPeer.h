#pragma once

#include "net/multi/wire/NetError.h"
#include "net/multi/wire/SessionRecords.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>

// A member of a room as the servers see it: a plain socket that speaks the frames by hand.
class SessionPeer
{
public:
    // `from` is the loopback address that the connection comes from.
    SessionPeer(int port, uint32_t key, const char* from = nullptr) : _Key(key)
    {
        _Socket = socket(AF_INET, SOCK_STREAM, 0);
        if (from)
        {
            sockaddr_in source{.sin_family = AF_INET};
            inet_pton(AF_INET, from, &source.sin_addr);
            bind(_Socket, reinterpret_cast<sockaddr*>(&source), sizeof(source));
        }
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        _IsOpen = connect(_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        const int one = 1;
        setsockopt(_Socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    }
    ~SessionPeer() { close(_Socket); }
    SessionPeer(const SessionPeer&) = delete;

    bool IsOpen() const { return _IsOpen; }

    // The ids that the matching server handed out.
    uint32_t UserId = 0;
    uint32_t SessionTime = 0;
    uint32_t SessionId = 0;

    void WriteBytes(std::span<const uint8_t> bytes) const
    {
        for (size_t sent = 0; sent < bytes.size();)
        {
            const ssize_t taken = ::send(_Socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (taken <= 0)
                return;
            sent += static_cast<size_t>(taken);
        }
    }

    // The frame stamped with this member's ids, scrambled and sealed.
    std::vector<uint8_t> Sealed(SocketData frame, uint8_t dataType,
                                uint16_t networkId = MULTI_DATA::NETWORK_ID_MATCHING) const
    {
        frame.setDataType(dataType);
        frame.setDataSize(static_cast<uint16_t>(frame.getSize()));
        frame.setNetworkId(networkId);
        frame.setUserId(UserId);
        frame.setSessionTime(SessionTime);
        frame.setSessionId(SessionId);
        frame.encode(_Key);
        frame.setCrc();
        return std::move(frame.data);
    }

    void Write(SocketData frame, uint8_t dataType, uint16_t networkId = MULTI_DATA::NETWORK_ID_MATCHING) const
    {
        WriteBytes(Sealed(std::move(frame), dataType, networkId));
    }

    void WriteSystem(MULTI_DATA_TYPE kind, SocketData frame = SocketData::FromPayload({})) const
    {
        Write(std::move(frame), session_wire::SystemType(kind));
    }

    // Asks the session server for the seat that the matching server handed to `ticket`.
    void Connect(const SessionPeer& ticket)
    {
        UserId = ticket.UserId;
        SessionTime = ticket.SessionTime;
        SessionId = ticket.SessionId;
        WriteSystem(MULTI_DATA_TYPE::CONNECT_SESSION);
    }

    // The next whole frame, unscrambled; none when nothing complete comes within the time or the link closed.
    std::optional<SocketData> Read(std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;)
        {
            if (_Buffer.size() >= 3)
            {
                const auto size = BitConv::ToUInt16(_Buffer, MULTI_DATA::HEADER_DATA_SIZE);
                if (_Buffer.size() >= size)
                {
                    return TakeFrame(size);
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            timeval timeout{.tv_sec = left.count() / 1000000, .tv_usec = left.count() % 1000000};
            setsockopt(_Socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
            std::array<uint8_t, 4096> piece{};
            const ssize_t received = recv(_Socket, piece.data(), piece.size(), 0);
            if (received == 0)
            {
                _IsOpen = false;
                return std::nullopt;
            }
            if (received > 0)
                _Buffer.insert(_Buffer.end(), piece.begin(), piece.begin() + received);
        }
    }

    // The frames that have come in whole, without waiting for more.
    std::vector<SocketData> TakeFrames()
    {
        std::array<uint8_t, 16384> piece{};
        ssize_t received = 0;
        while ((received = recv(_Socket, piece.data(), piece.size(), MSG_DONTWAIT)) > 0)
            _Buffer.insert(_Buffer.end(), piece.begin(), piece.begin() + received);
        std::vector<SocketData> frames;
        while (_Buffer.size() >= 3)
        {
            const auto size = BitConv::ToUInt16(_Buffer, MULTI_DATA::HEADER_DATA_SIZE);
            if (_Buffer.size() < size)
                break;
            if (auto frame = TakeFrame(size))
                frames.push_back(std::move(*frame));
        }
        return frames;
    }

    int Descriptor() const { return _Socket; }

    // The next frame of this kind, skipping others; none if it does not come.
    std::optional<SocketData> Await(MULTI_DATA_TYPE kind, std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const auto frame = Read(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            if (!frame)
                return std::nullopt;
            if (session_wire::KindOf(frame->getDataType()) == kind)
                return frame;
        }
        return std::nullopt;
    }

    // The session server's answer to this member's request for its seat, as the game of a host or of a guest reads it:
    // the code of the connect result, or that of a crowded listener's refusal of the member's own request (a host's
    // create, a guest's join); none if neither comes.
    std::optional<uint16_t> AwaitSeat(bool isHost = false, std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        const MULTI_DATA_TYPE refused =
            isHost ? MULTI_DATA_TYPE::CREATE_SESSION_RESULT : MULTI_DATA_TYPE::JOIN_SESSION_RESULT;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const auto frame = Read(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            if (!frame)
                return std::nullopt;
            const MULTI_DATA_TYPE kind = session_wire::KindOf(frame->getDataType());
            if (kind == MULTI_DATA_TYPE::CONNECT_SESSION_RESULT)
                return BitConv::ToUInt16(frame->Payload(), 0);
            if (kind == refused)
            {
                const auto result = session_wire::SessionResult::Read(frame->Payload());
                return result ? std::optional<uint16_t>(result->result) : std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Whether the server closed the link within the time.
    bool AwaitClosed(std::chrono::milliseconds wait)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (_IsOpen && std::chrono::steady_clock::now() < deadline)
            Read(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
        return !_IsOpen;
    }

    // A create or join request with this key, as the game makes it.
    static SocketData RequestFrame(const std::string& authKey, CREATE_TYPE type = CREATE_TYPE::SESSION_SEARCH,
                                   int32_t questId = 10101, int64_t shortId = 0)
    {
        session_wire::SessionRequest request{
            .questId = questId, .createType = static_cast<uint8_t>(type), .shortId = shortId};
        std::ranges::copy(SocketLib::string2byte(authKey, session_wire::AuthKeySize), request.authKey.begin());
        return session_wire::Frame(request);
    }

    // A create or join request with this key; the matching server's result.
    std::optional<session_wire::SessionResult> Ask(MULTI_DATA_TYPE kind, const std::string& authKey,
                                                   uint32_t number = 0, CREATE_TYPE type = CREATE_TYPE::SESSION_SEARCH,
                                                   int32_t questId = 10101, int64_t shortId = 0,
                                                   std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        SessionId = number;
        WriteSystem(kind, RequestFrame(authKey, type, questId, shortId));
        const auto reply = Await(static_cast<MULTI_DATA_TYPE>(static_cast<int>(kind) + 1), wait);
        if (!reply)
            return std::nullopt;
        UserId = reply->getUserId();
        SessionTime = reply->getSessionTime();
        SessionId = reply->getSessionId();
        return session_wire::SessionResult::Read(reply->Payload());
    }

private:
    // A frame whose seal is broken comes out as none.
    std::optional<SocketData> TakeFrame(uint16_t size)
    {
        SocketData frame;
        frame.data.assign(_Buffer.begin(), _Buffer.begin() + size);
        _Buffer.erase(_Buffer.begin(), _Buffer.begin() + size);
        if (!frame.checkCrc())
            return std::nullopt;
        frame.decode(_Key);
        return frame;
    }

    int _Socket = -1;
    uint32_t _Key = 0;
    bool _IsOpen = false;
    std::vector<uint8_t> _Buffer;
};
