#include "server/multi/SessionServer.h"

#include "server/multi/FrameLink.h"

namespace server::multi
{

SessionServer::SessionServer(boost::asio::io_context& io, Rooms& rooms, const Keys& keys)
    : _Listener(io, keys.ConvertKey), _Rooms(rooms)
{
}

void SessionServer::Start()
{
    _Listener.Start(
        [](FrameLink& link) { link.SetIdleLimit(HandshakeLimit); },
        [this](FrameLink& link, const SocketData& frame, const FrameLink::Wire& wire) { OnFrame(link, frame, wire); },
        [this](FrameLink& link) {
            if (link.UserId != 0)
                _Rooms.Leave(link.Room, link.UserId);
        });
}

void SessionServer::OnFrame(FrameLink& link, const SocketData& frame, const FrameLink::Wire& wire) const
{
    if (link.UserId == 0)
        return OnConnect(link, frame);
    // A member speaks only for itself, and only in its own room.
    if (frame.getUserId() != link.UserId || frame.getSessionId() != link.Room)
        return;
    if ((frame.getDataType() & MULTI_DATA::SYSTEM_MASK) == 0)
        return _Rooms.Relay(link.Room, link.UserId, wire);

    switch (session_wire::KindOf(frame.getDataType()))
    {
    case MULTI_DATA_TYPE::GAME_START: _Rooms.Start(link.Room, link.UserId); break;
    case MULTI_DATA_TYPE::CHANGE_SESSION_STATUS:
        if (session_wire::SessionStatusRequest request; session_wire::Read(frame, request))
            _Rooms.ChangeStatus(link.Room, link.UserId, request.status);
        break;
    default: break; // The keep-alive, among others, only keeps the link open.
    }
}

void SessionServer::OnConnect(FrameLink& link, const SocketData& frame) const
{
    if (session_wire::KindOf(frame.getDataType()) != MULTI_DATA_TYPE::CONNECT_SESSION)
        return link.Close();
    const std::weak_ptr<FrameLink> weak = link.weak_from_this();
    const auto send = [weak](const SocketData& sent) {
        if (const auto target = weak.lock())
            target->Send(sent);
    };
    const auto pass = [weak](const FrameLink::Wire& passed) {
        if (const auto target = weak.lock())
            target->Pass(passed);
    };
    const auto [result, order] =
        _Rooms.Connect(frame.getSessionId(), frame.getSessionTime(), frame.getUserId(), send, pass);
    if (result != session_wire::Success)
    {
        session_wire::ConnectSessionResult refusal{.result = result};
        SocketData reply = session_wire::Frame(refusal);
        reply.setDataType(session_wire::SystemType(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT));
        reply.setDataSize(static_cast<uint16_t>(reply.getSize()));
        reply.setNetworkId(MULTI_DATA::NETWORK_ID_MATCHING);
        return link.SendAndClose(reply);
    }
    link.UserId = frame.getUserId();
    link.Room = frame.getSessionId();
    link.SetIdleLimit(IdleLimit);
}

} // namespace server::multi
