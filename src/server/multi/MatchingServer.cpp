#include "server/multi/MatchingServer.h"

#include "server/multi/FrameLink.h"

namespace server::multi
{

MatchingServer::MatchingServer(boost::asio::io_context& io, Rooms& rooms, const Keys& keys)
    : _Listener(io, keys.ConvertKey), _Rooms(rooms), _Keys(keys)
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

void MatchingServer::OnFrame(FrameLink& link, const SocketData& frame, const FrameLink::Wire& /*wire*/) const
{
    const MULTI_DATA_TYPE kind = session_wire::KindOf(frame.getDataType());
    const bool isJoin = kind == MULTI_DATA_TYPE::JOIN_SESSION;
    if (kind != MULTI_DATA_TYPE::CREATE_SESSION && !isJoin)
        return;
    session_wire::SessionRequest request;
    if (!session_wire::Read(frame, request))
        return link.Close();

    Rooms::Ticket ticket;
    if (!_Keys.Admits(request.authKey))
        ticket.Result =
            static_cast<uint16_t>(isJoin ? NET_ERROR::ACCOUNT_CREATE_FAILED2 : NET_ERROR::ACCOUNT_CREATE_FAILED1);
    else
        ticket = isJoin ? _Rooms.Join(request, frame.getSessionId()) : _Rooms.Create(request);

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
    link.Send(reply);
}

} // namespace server::multi
