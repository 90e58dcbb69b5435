#pragma once

#include "server/multi/FrameListener.h"
#include "server/multi/GuessGuard.h"
#include "server/multi/Rooms.h"

namespace server::multi
{

/// The matching server: makes rooms and seats members, then sends them to the session server.
class MatchingServer
{
public:
    /// Rooms that a connection may name in a row that are not there; the last is answered and the connection cut.
    static constexpr int MostMisses = 3;

    MatchingServer(boost::asio::io_context& io, Rooms& rooms, const Keys& keys, GuessGuard& guesses);

    std::optional<int> Bind(const std::string& address, int port) { return _Listener.Bind(address, port); }
    /// `sessionPort` is where the results send the members.
    void Start(int sessionPort);
    void Stop() { _Listener.Stop(); }

private:
    void OnFrame(FrameLink& link, const SocketData& frame, const FrameListener::Wire& wire);
    void Answer(FrameLink& link, const SocketData& frame, const session_wire::SessionRequest& request);

    FrameListener _Listener;
    Rooms& _Rooms;
    const Keys& _Keys;
    GuessGuard& _Guesses;
    int _SessionPort = 0;
};

} // namespace server::multi
