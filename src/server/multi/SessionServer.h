#pragma once

#include "server/multi/FrameListener.h"
#include "server/multi/GuessGuard.h"
#include "server/multi/Rooms.h"

namespace server::multi
{

/// The session server: the members of a room talk to each other through it, and it tells them who is there.
class SessionServer
{
public:
    static constexpr std::chrono::seconds HandshakeLimit{10};
    /// The game sends a keep-alive every ten seconds.
    static constexpr std::chrono::seconds IdleLimit{40};

    SessionServer(boost::asio::io_context& io, Rooms& rooms, const Keys& keys, GuessGuard& guesses);

    std::optional<int> Bind(const std::string& address, int port) { return _Listener.Bind(address, port); }
    void Start();
    void Stop() { _Listener.Stop(); }

private:
    void OnFrame(FrameLink& link, const SocketData& frame, const FrameListener::Wire& wire);
    void OnConnect(FrameLink& link, const SocketData& frame);
    void Seat(FrameLink& link, const SocketData& frame);

    FrameListener _Listener;
    Rooms& _Rooms;
    GuessGuard& _Guesses;
};

} // namespace server::multi
