#pragma once

#include "server/multi/FrameListener.h"
#include "server/multi/Rooms.h"

namespace server::multi
{

/// The matching server: makes rooms and seats members, then sends them to the session server.
class MatchingServer
{
public:
    MatchingServer(boost::asio::io_context& io, Rooms& rooms, const Keys& keys);

    std::optional<int> Bind(const std::string& address, int port) { return _Listener.Bind(address, port); }
    /// `sessionPort` is where the results send the members.
    void Start(int sessionPort);
    void Stop() { _Listener.Stop(); }

private:
    void OnFrame(FrameLink& link, const SocketData& frame, const FrameListener::Wire& wire) const;

    FrameListener _Listener;
    Rooms& _Rooms;
    const Keys& _Keys;
    int _SessionPort = 0;
};

} // namespace server::multi
