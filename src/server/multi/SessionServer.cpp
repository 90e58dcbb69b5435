#include "server/multi/SessionServer.h"

#include "server/multi/FrameLink.h"

#include <boost/asio/post.hpp>

namespace server::multi
{
namespace session_server
{
enum class Traffic
{
    None,
    Members,
    HostsOnly,
};

// What members may send each other: their lobby messages on the matching channel, and the battle's channels, which
// carry no kind of their own. Whatever is typed as one of the servers' results stays here, for the game takes a
// frame by its kind alone.
Traffic TrafficOf(const SocketData& frame)
{
    if ((frame.getDataType() & MULTI_DATA::SYSTEM_MASK) != 0)
        return Traffic::None;
    const MULTI_DATA_TYPE kind = session_wire::KindOf(frame.getDataType());
    if (frame.getNetworkId() != MULTI_DATA::NETWORK_ID_MATCHING)
        return kind == MULTI_DATA_TYPE::NONE ? Traffic::Members : Traffic::None;
    switch (kind)
    {
    case MULTI_DATA_TYPE::CHAR_SELECT:
    case MULTI_DATA_TYPE::GAME_READY: return Traffic::Members;
    case MULTI_DATA_TYPE::LAST_SELECT:
    case MULTI_DATA_TYPE::GAME_START_SYNC: return Traffic::HostsOnly;
    default: return Traffic::None;
    }
}
} // namespace session_server

SessionServer::SessionServer(boost::asio::io_context& io, Rooms& rooms, const Keys& keys, GuessGuard& guesses)
    : _Listener(io, keys.ConvertKey), _Rooms(rooms), _Guesses(guesses)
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

void SessionServer::OnFrame(FrameLink& link, const SocketData& frame, const FrameLink::Wire& wire)
{
    using session_server::Traffic;
    if (link.UserId == 0)
        return OnConnect(link, frame);
    // A member speaks only for itself, and only in its own room.
    if (frame.getUserId() != link.UserId || frame.getSessionId() != link.Room)
        return;
    if (const Traffic traffic = session_server::TrafficOf(frame); traffic != Traffic::None)
        return _Rooms.Relay(link.Room, link.UserId, wire, traffic == Traffic::HostsOnly);
    if ((frame.getDataType() & MULTI_DATA::SYSTEM_MASK) == 0)
        return;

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

// A seat is taken by ids that cannot be guessed; an address that keeps trying wrong ones waits its turn.
void SessionServer::OnConnect(FrameLink& link, const SocketData& frame)
{
    // What comes while the request waits its turn is dropped.
    if (link.HasSeat)
        return;
    if (session_wire::KindOf(frame.getDataType()) != MULTI_DATA_TYPE::CONNECT_SESSION)
        return link.Close();
    link.HasSeat = true;
    const auto wait = _Guesses.Turn(link.PeerAddress());
    if (!wait)
        return link.Close();
    if (*wait > GuessGuard::Clock::duration::zero())
    {
        return link.After(*wait, [this, weak = link.weak_from_this(), frame] {
            if (const auto waited = weak.lock())
                Seat(*waited, frame);
        });
    }
    Seat(link, frame);
}

void SessionServer::Seat(FrameLink& link, const SocketData& frame)
{
    const std::weak_ptr<FrameLink> weak = link.weak_from_this();
    const auto send = [weak](const SocketData& sent) {
        if (const auto target = weak.lock())
            target->Send(sent);
    };
    const auto pass = [weak](const FrameLink::Wire& passed) {
        if (const auto target = weak.lock())
            target->Pass(passed);
    };
    const auto cut = [weak] {
        if (const auto target = weak.lock())
            boost::asio::post(target->Executor(), [target] { target->Close(); });
    };
    const auto [result, order] =
        _Rooms.Connect(frame.getSessionId(), frame.getSessionTime(), frame.getUserId(), send, pass, cut);
    if (result != session_wire::Success)
    {
        _Guesses.Missed(link.PeerAddress());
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
