#include "server/multi/MatchingServer.h"

#include "server/multi/FrameLink.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

namespace server::multi
{
namespace matching_server
{
uint16_t Code(NET_ERROR error)
{
    return static_cast<uint16_t>(error);
}

SocketData ResultFrame(bool isJoin, const session_wire::SessionResult& result)
{
    SocketData reply = SocketData::FromPayload(result.Pack());
    reply.setDataType(session_wire::SystemType(isJoin ? MULTI_DATA_TYPE::JOIN_SESSION_RESULT
                                                      : MULTI_DATA_TYPE::CREATE_SESSION_RESULT));
    reply.setDataSize(static_cast<uint16_t>(reply.getSize()));
    reply.setNetworkId(MULTI_DATA::NETWORK_ID_MATCHING);
    return reply;
}

SocketData Crowded(bool isJoin)
{
    return ResultFrame(isJoin, {.result = Code(isJoin ? NET_ERROR::NEW_FAILED2 : NET_ERROR::SESSION_SERVER_FULL1)});
}

// What a newcomer is told when the listener holds its share already: as the game tells a player when the server is
// crowded, a room's maker and a joiner each in its own words. One whose request has not come yet is told both, and the
// game reads the one that answers what it asked.
std::vector<SocketData> Refusal(const SocketData& first)
{
    if (first.data.empty())
        return MatchingServer::CrowdedRefusal();
    const MULTI_DATA_TYPE kind = session_wire::KindOf(first.getDataType());
    if (kind != MULTI_DATA_TYPE::CREATE_SESSION && kind != MULTI_DATA_TYPE::JOIN_SESSION)
        return {};
    return {Crowded(kind == MULTI_DATA_TYPE::JOIN_SESSION)};
}
} // namespace matching_server

std::vector<SocketData> MatchingServer::CrowdedRefusal()
{
    return {matching_server::Crowded(false), matching_server::Crowded(true)};
}

MatchingServer::MatchingServer(ReadyWork& ready, Rooms& rooms, const Keys& keys, GuessGuard& guesses, size_t mostLinks)
    : _Listener(ready, keys.ConvertKey,
                {.Links = mostLinks,
                 .LinksPerAddress = LinksPerAddress,
                 .Frames = {.MostFrameBytes = MostFrameBytes, .FairBacklog = 64 * 1024},
                 .MostPartialBytes = MostPartialBytes,
                 .MostQueuedBytes = MostQueuedBytes,
                 .LinksPerAccount = LinksPerAccount,
                 .Turn = Turn,
                 .FirstWordWait = FrameListener::GamesFirstWordWait,
                 .TurnWait = FrameListener::GamesTurnWait}),
      _Rooms(rooms), _Keys(keys), _Guesses(guesses), _Sweep(boost::asio::make_strand(ready.Context()))
{
}

void MatchingServer::Start(int sessionPort)
{
    _SessionPort = sessionPort;
    // A client asks once and then moves on to the session server: nothing else it could send keeps the link open.
    _Listener.Start(
        [](FrameLink& link) { link.SetIdleLimit(LinkLife, false); },
        [this](FrameLink& link, const SocketData& frame, const FrameLink::Wire& wire) { OnFrame(link, frame, wire); },
        [](FrameLink&) {}, matching_server::Refusal, [this](const SocketData& frame) { return Shown(frame); });
    boost::asio::post(_Sweep.get_executor(), [this] { Sweep(); });
}

void MatchingServer::Stop()
{
    _Listener.Stop();
    boost::asio::post(_Sweep.get_executor(), [this] {
        _IsStopped = true;
        _Sweep.cancel();
    });
}

// The members of a room whose host never took its seat are told as soon as the host's reservation runs out. The
// timer's strand runs this.
void MatchingServer::Sweep()
{
    if (_IsStopped)
        return;
    _Rooms.Sweep();
    _Sweep.expires_after(SweepPeriod);
    _Sweep.async_wait([this](boost::system::error_code error) {
        if (!error)
            Sweep();
    });
}

// A request to make or join a room whose key this server made shows the player that the key was made for, and whether
// that player had fought when the game API made it.
std::optional<FrameListener::Player> MatchingServer::Shown(const SocketData& frame) const
{
    const MULTI_DATA_TYPE kind = session_wire::KindOf(frame.getDataType());
    session_wire::SessionRequest request;
    if ((kind != MULTI_DATA_TYPE::CREATE_SESSION && kind != MULTI_DATA_TYPE::JOIN_SESSION) ||
        !session_wire::Read(frame, request) || !_Keys.Admits(request.authKey, request.shortId))
        return std::nullopt;
    const Keys::Holder holder = _Keys.ShownBy(request.authKey).value_or(Keys::Holder{});
    return FrameListener::Player("player:" + std::to_string(holder.ShortId), holder.HasFought);
}

void MatchingServer::OnFrame(FrameLink& link, const SocketData& frame, const FrameLink::Wire& /*wire*/)
{
    // The game asks once and waits for its answer. Each request sent while one waits its turn would take a turn of the
    // guess guard's lines, putting off everyone behind it there: the link is closed instead, the waiting request
    // unanswered, so that it has cost the lines the one turn.
    if (link.IsWaiting)
        return link.Close();
    const MULTI_DATA_TYPE kind = session_wire::KindOf(frame.getDataType());
    // The game sends nothing here but its request to make or join a room. Whatever else comes has no answer, and a
    // link kept open for it would take its turns on the network threads for the rest of its life.
    if (kind != MULTI_DATA_TYPE::CREATE_SESSION && kind != MULTI_DATA_TYPE::JOIN_SESSION)
        return link.Close();
    session_wire::SessionRequest request;
    if (!session_wire::Read(frame, request))
        return link.Close();
    // A key that this server did not make for the player named is refused before anything is weighed or waited for:
    // it could only be a guess, and it learns nothing of the rooms.
    if (!_Keys.Admits(request.authKey, request.shortId))
        return Answer(link, frame, request, link.PeerParty());
    // A room named by its number may be a guess: from an address that has guessed wrong of late, it waits its turn
    // while there are too many wrong ones about, and is told to come back later, as the game tells a player when the
    // server is crowded, when its turn is too far off.
    if (kind == MULTI_DATA_TYPE::JOIN_SESSION && frame.getSessionId() != 0)
    {
        // Each player behind an address carries its own count, beneath the address's; but only a player that names
        // itself, as its key does. One that names none counts as the address itself.
        const Party party = request.shortId != 0
                                ? link.PeerParty().WithAccount("player:" + std::to_string(request.shortId))
                                : link.PeerParty();
        // A join read so late that its turn would come after its link's end is told to come back later now, rather
        // than taking a turn of the lines that someone else could have had and then losing its link unanswered.
        const auto verdict = _Guesses.Turn(party, link.LifeLeft() - AnswerMargin);
        if (!verdict.Wait)
            return Reply(link, true, {.Result = matching_server::Code(NET_ERROR::NEW_FAILED2)}, true);
        if (*verdict.Wait > GuessGuard::Clock::duration::zero())
        {
            link.IsWaiting = true;
            link.MarkInPlay(true);
            return link.After(*verdict.Wait, [this, weak = link.weak_from_this(), frame, request, party] {
                if (const auto waited = weak.lock())
                {
                    waited->IsWaiting = false;
                    waited->MarkInPlay(false);
                    Answer(*waited, frame, request, party);
                }
            });
        }
        Answer(link, frame, request, party);
        if (verdict.IsUnmarked)
            _Guesses.Judged(party);
        return;
    }
    Answer(link, frame, request, link.PeerParty());
}

void MatchingServer::Answer(FrameLink& link, const SocketData& frame, const session_wire::SessionRequest& request,
                            const Party& party)
{
    const bool isJoin = session_wire::KindOf(frame.getDataType()) == MULTI_DATA_TYPE::JOIN_SESSION;
    Rooms::Ticket ticket;
    const bool isSecondSeat = link.HasSeat;
    // A key made for another player than the one the request names is refused as a key this server never made.
    if (!_Keys.Admits(request.authKey, request.shortId))
        ticket.Result =
            matching_server::Code(isJoin ? NET_ERROR::ACCOUNT_CREATE_FAILED2 : NET_ERROR::ACCOUNT_CREATE_FAILED1);
    // A connection holds one seat: the game asks once on each, and a second seat would be taken from someone else.
    else if (isSecondSeat)
        ticket.Result =
            matching_server::Code(isJoin ? NET_ERROR::SESSION_JOIN_FAILED1 : NET_ERROR::SESSION_CREATE_FAILED1);
    else
    {
        // The seat carries what the key showed of its player to the session listener, which seats by it.
        const Keys::Holder holder = _Keys.ShownBy(request.authKey).value_or(Keys::Holder{});
        ticket = isJoin ? _Rooms.Join(request, frame.getSessionId(), holder.ShortId, holder.HasFought)
                        : _Rooms.Create(request, link.PeerParty(), holder.ShortId, holder.HasFought);
    }

    const bool isMiss = ticket.Result == matching_server::Code(NET_ERROR::SESSION_NOT_EXIST4);
    if (isMiss)
        _Guesses.Missed(party);
    // A right number after a wrong one or two was a mistype.
    else if (isJoin && frame.getSessionId() != 0 && ticket.Result == session_wire::Success)
        _Guesses.Joined(party);
    link.HasSeat = link.HasSeat || ticket.Result == session_wire::Success;
    // A member on its way to its seat is one the server knows.
    if (ticket.Result == session_wire::Success)
        link.MarkServed();
    ++link.Answers;
    Reply(link, isJoin, ticket, isSecondSeat || link.Answers >= MostAnswers);
}

void MatchingServer::Reply(FrameLink& link, bool isJoin, const Rooms::Ticket& ticket, bool thenClose)
{
    session_wire::SessionResult result{.result = ticket.Result,
                                       .portNo = static_cast<uint16_t>(_SessionPort),
                                       .questId = ticket.QuestId,
                                       .worldId = ticket.WorldId,
                                       .domainName = link.LocalAddress()};
    SocketData reply = matching_server::ResultFrame(isJoin, result);
    reply.setUserId(ticket.UserId);
    reply.setSessionTime(ticket.SessionTime);
    reply.setSessionId(ticket.SessionId);
    // The answer renews the link's life however late in it the request was read, its last one too, so that a seat
    // booked is always told: one whose answer was lost to the link's end would stay held for no one until it lapsed.
    link.SetIdleLimit(LinkLife, false);
    if (thenClose)
        return link.SendAndClose(reply);
    link.Send(reply);
}

} // namespace server::multi
