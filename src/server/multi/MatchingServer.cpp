#include "server/multi/MatchingServer.h"

#include "server/multi/FrameLink.h"

namespace server::multi
{
namespace matching_server
{
uint16_t Code(NET_ERROR error)
{
    return static_cast<uint16_t>(error);
}
} // namespace matching_server

MatchingServer::MatchingServer(boost::asio::io_context& io, Rooms& rooms, const Keys& keys, GuessGuard& guesses)
    : _Listener(io, keys.ConvertKey), _Rooms(rooms), _Keys(keys), _Guesses(guesses)
{
}

void MatchingServer::Start(int sessionPort)
{
    _SessionPort = sessionPort;
    // A client asks once and then moves on to the session server.
    _Listener.Start(
        [](FrameLink& link) { link.SetIdleLimit(std::chrono::seconds(10)); },
        [this](FrameLink& link, const SocketData& frame, const FrameLink::Wire& wire) { OnFrame(link, frame, wire); },
        [](FrameLink&) {});
}

void MatchingServer::OnFrame(FrameLink& link, const SocketData& frame, const FrameLink::Wire& /*wire*/)
{
    const MULTI_DATA_TYPE kind = session_wire::KindOf(frame.getDataType());
    if (kind != MULTI_DATA_TYPE::CREATE_SESSION && kind != MULTI_DATA_TYPE::JOIN_SESSION)
        return;
    session_wire::SessionRequest request;
    if (!session_wire::Read(frame, request))
        return link.Close();
    // A room named by its number may be a guess: an address that has guessed wrong too often waits its turn.
    if (kind == MULTI_DATA_TYPE::JOIN_SESSION && frame.getSessionId() != 0)
    {
        const auto wait = _Guesses.Turn(link.PeerAddress());
        if (!wait)
            return link.Close();
        if (*wait > GuessGuard::Clock::duration::zero())
        {
            return link.After(*wait, [this, weak = link.weak_from_this(), frame, request] {
                if (const auto waited = weak.lock())
                    Answer(*waited, frame, request);
            });
        }
    }
    Answer(link, frame, request);
}

void MatchingServer::Answer(FrameLink& link, const SocketData& frame, const session_wire::SessionRequest& request)
{
    const bool isJoin = session_wire::KindOf(frame.getDataType()) == MULTI_DATA_TYPE::JOIN_SESSION;
    Rooms::Ticket ticket;
    const bool isSecondSeat = link.HasSeat;
    if (!_Keys.Admits(request.authKey))
        ticket.Result =
            matching_server::Code(isJoin ? NET_ERROR::ACCOUNT_CREATE_FAILED2 : NET_ERROR::ACCOUNT_CREATE_FAILED1);
    // A connection holds one seat: the game asks once on each, and a second seat would be taken from someone else.
    else if (isSecondSeat)
        ticket.Result =
            matching_server::Code(isJoin ? NET_ERROR::SESSION_JOIN_FAILED1 : NET_ERROR::SESSION_CREATE_FAILED1);
    else
        ticket = isJoin ? _Rooms.Join(request, frame.getSessionId()) : _Rooms.Create(request);

    const bool isMiss = ticket.Result == matching_server::Code(NET_ERROR::SESSION_NOT_EXIST4);
    if (isMiss)
        _Guesses.Missed(link.PeerAddress());
    link.Misses = isMiss ? link.Misses + 1 : 0;
    link.HasSeat = link.HasSeat || ticket.Result == session_wire::Success;

    session_wire::SessionResult result{.result = ticket.Result,
                                       .portNo = static_cast<uint16_t>(_SessionPort),
                                       .questId = ticket.QuestId,
                                       .worldId = ticket.WorldId,
                                       .domainName = link.LocalAddress()};
    SocketData reply = SocketData::FromPayload(result.Pack());
    reply.setDataType(session_wire::SystemType(isJoin ? MULTI_DATA_TYPE::JOIN_SESSION_RESULT
                                                      : MULTI_DATA_TYPE::CREATE_SESSION_RESULT));
    reply.setDataSize(static_cast<uint16_t>(reply.getSize()));
    reply.setNetworkId(MULTI_DATA::NETWORK_ID_MATCHING);
    reply.setUserId(ticket.UserId);
    reply.setSessionTime(ticket.SessionTime);
    reply.setSessionId(ticket.SessionId);
    if (isSecondSeat || link.Misses >= MostMisses)
        return link.SendAndClose(reply);
    link.Send(reply);
}

} // namespace server::multi
