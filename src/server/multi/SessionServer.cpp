#include "server/multi/SessionServer.h"

#include "server/multi/FrameLink.h"
#include "server/multi/MatchingServer.h"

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

bool SendAllowance::Take(size_t bytes, Clock::time_point now)
{
    if (_Refilled)
    {
        const double seconds = std::chrono::duration<double>(now - *_Refilled).count();
        _Bytes = std::min(BurstBytes, _Bytes + seconds * BytesPerSecond);
        _Frames = std::min(BurstFrames, _Frames + seconds * FramesPerSecond);
    }
    _Refilled = now;
    if (bytes > MostFrameBytes || static_cast<double>(bytes) > _Bytes || _Frames < 1)
        return false;
    _Bytes -= static_cast<double>(bytes);
    _Frames -= 1;
    return true;
}

SessionServer::SessionServer(ReadyWork& ready, Rooms& rooms, const Keys& keys, GuessGuard& guesses, size_t mostLinks,
                             std::chrono::milliseconds turn, std::chrono::milliseconds playQuiet,
                             std::chrono::milliseconds turnWait)
    : _Listener(ready, keys.ConvertKey,
                {.Links = mostLinks,
                 .LinksPerAddress = LinksPerAddress,
                 .Frames = {.MostFrameBytes = SendAllowance::MostFrameBytes},
                 .MostPartialBytes = MostPartialBytes,
                 .MostQueuedBytes = MostQueuedBytes,
                 .LinksPerAccount = LinksPerAccount,
                 .Turn = turn,
                 .FirstWordWait = FrameListener::GamesFirstWordWait,
                 .TurnWait = turnWait}),
      _Rooms(rooms), _Guesses(guesses), _PlayQuiet(playQuiet)
{
}

namespace session_server
{
// What a newcomer is told when the listener holds its share already. Its only request is for its seat, which both a
// room's maker and a joiner ask for, and nothing in it tells them apart but a seat's secret id: so whether or not it
// has come, the newcomer is told what the matching listener tells one whose request it has not read, a maker's refusal
// and a joiner's, and the game reads the one that answers its own request. The result of a seat refused would show
// every member the title of a room that could not be made, a guest too.
std::vector<SocketData> Refusal(const SocketData& first)
{
    if (!first.data.empty() && session_wire::KindOf(first.getDataType()) != MULTI_DATA_TYPE::CONNECT_SESSION)
        return {};
    return MatchingServer::CrowdedRefusal();
}
} // namespace session_server

void SessionServer::Start()
{
    _Listener.Start(
        [](FrameLink& link) { link.SetIdleLimit(HandshakeLimit); },
        [this](FrameLink& link, const SocketData& frame, const FrameLink::Wire& wire) { OnFrame(link, frame, wire); },
        [this](FrameLink& link) {
            if (link.UserId == 0)
                return;
            _Rooms.Leave(link.Room, link.UserId);
            const std::scoped_lock lock(_AllowanceLock);
            _Allowances.erase(&link);
            if (const auto seated = _Seated.find({link.Room, link.UserId});
                seated != _Seated.end() && seated->second.lock().get() == &link)
                _Seated.erase(seated);
        },
        session_server::Refusal,
        [this](const SocketData& frame) -> std::optional<FrameListener::Player> {
            // A seat's secret ids are the key here: a request for a seat reserved under them shows the player whose
            // key reserved it, and whether that key showed the player to have fought.
            if (session_wire::KindOf(frame.getDataType()) != MULTI_DATA_TYPE::CONNECT_SESSION)
                return std::nullopt;
            const auto holder = _Rooms.HolderOfSeat(frame.getSessionId(), frame.getSessionTime(), frame.getUserId());
            if (!holder)
                return std::nullopt;
            return FrameListener::Player(holder->ShortId != 0 ? "player:" + std::to_string(holder->ShortId) : "",
                                         holder->HasFought);
        });
}

void SessionServer::Cut(uint32_t room, uint32_t userId)
{
    std::shared_ptr<FrameLink> member;
    {
        const std::scoped_lock lock(_AllowanceLock);
        if (const auto seated = _Seated.find({room, userId}); seated != _Seated.end())
            member = seated->second.lock();
    }
    if (member)
        boost::asio::post(member->Executor(), [member] { member->Close(); });
}

void SessionServer::OnFrame(FrameLink& link, const SocketData& frame, const FrameLink::Wire& wire)
{
    using session_server::Traffic;
    if (link.UserId == 0)
        return OnConnect(link, frame);
    // A member that sends more than the game ever would is cut off before the others fall behind on it.
    bool isAllowed = false;
    {
        const std::scoped_lock lock(_AllowanceLock);
        isAllowed = _Allowances[&link].Take(frame.getSize(), SendAllowance::Clock::now());
    }
    if (!isAllowed)
        return link.Close();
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

// A seat is taken by ids that cannot be guessed, and one whose ids are right is taken at once, whoever shares the
// address; wrong ones count against the address's numbered joins.
void SessionServer::OnConnect(FrameLink& link, const SocketData& frame)
{
    // The game sends nothing while it waits for its seat: a link that speaks after a refused request, while its
    // refusal is held back or on its way, is closed once what it has been sent has gone.
    if (link.HasSeat)
        return link.CloseWhenSent();
    if (session_wire::KindOf(frame.getDataType()) != MULTI_DATA_TYPE::CONNECT_SESSION)
        return link.Close();
    link.HasSeat = true;
    Seat(link, frame);
}

void SessionServer::Seat(FrameLink& link, const SocketData& frame)
{
    const std::weak_ptr<FrameLink> weak = link.weak_from_this();
    const auto send = [weak](const SocketData& sent) {
        if (const auto target = weak.lock())
            target->Send(sent);
    };
    // What the others pass this member keeps its seat in play while its battle goes on.
    const auto pass = [weak](const FrameLink::Wire& passed, uint32_t sender) {
        if (const auto target = weak.lock())
        {
            target->RenewPlay();
            target->Pass(passed, sender);
        }
    };
    // The seat is in play while its room fights a battle that the game API started for this member, and its frames
    // come to it (`PlayQuiet`), for no longer than the longest battle.
    const auto play = [weak, quiet = _PlayQuiet](Rooms::Clock::duration most) {
        if (const auto target = weak.lock())
            target->MarkInPlayFor(quiet, FrameLink::Clock::now() + most);
    };
    // Whoever fills this member's queue beyond its share is cut, not the member that reads.
    link.OnHeavySender([this, room = frame.getSessionId()](uint32_t sender) { Cut(room, sender); });
    // What the member has been sent still goes out, so that it hears why.
    const auto cut = [weak] {
        if (const auto target = weak.lock())
            target->CloseWhenSent();
    };
    const auto [result, order] =
        _Rooms.Connect(frame.getSessionId(), frame.getSessionTime(), frame.getUserId(), send, pass, cut, play);
    if (result != session_wire::Success)
    {
        // Wrong seats from a party that has named many are answered later and later, each holding its connection
        // meanwhile, so that the listener's bound on the party's connections bounds how fast it can name them. A seat
        // whose room gave way to another's was no guess.
        const bool isGivenWay = result == static_cast<uint16_t>(NET_ERROR::CLOSE_SESSION);
        const auto wait = isGivenWay ? GuessGuard::Clock::duration::zero() : _Guesses.MissedSeat(link.PeerParty());
        session_wire::ConnectSessionResult refusal{.result = result};
        SocketData reply = session_wire::Frame(refusal);
        reply.setDataType(session_wire::SystemType(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT));
        reply.setDataSize(static_cast<uint16_t>(reply.getSize()));
        reply.setNetworkId(MULTI_DATA::NETWORK_ID_MATCHING);
        if (wait <= GuessGuard::Clock::duration::zero())
            return link.SendAndClose(reply);
        return link.After(wait, [weak, reply] {
            if (const auto waited = weak.lock())
                waited->SendAndClose(reply);
        });
    }
    link.UserId = frame.getUserId();
    link.Room = frame.getSessionId();
    link.SetIdleLimit(IdleLimit);
    // A seated member's relays go ahead of every crowded network's newcomer.
    link.MarkServed();
    const std::scoped_lock lock(_AllowanceLock);
    _Seated[{link.Room, link.UserId}] = weak;
}

} // namespace server::multi
