#pragma once

#include "server/multi/FrameListener.h"
#include "server/multi/GuessGuard.h"
#include "server/multi/Rooms.h"

#include <boost/asio/steady_timer.hpp>

namespace server::multi
{

/// The matching server: makes rooms and seats members, then sends them to the session server.
class MatchingServer
{
public:
    /// Requests that one connection may make, right or wrong: the game asks once on each. The last is answered and the
    /// link closed, so a guesser opens a connection for every few numbers it tries.
    static constexpr int MostAnswers = 3;
    /// How long a connection may wait for its request, or stay once answered. Only an answer renews it.
    static constexpr std::chrono::seconds LinkLife{10};
    /// The most connections that one address may hold, however few descriptors the process has: a game holds one
    /// for a moment as it asks. Beyond it, the listener's pool shares itself fairly.
    static constexpr size_t LinksPerAddress = 64;
    /// The links that one player's key holds whatever the listener holds: the game asks on one at a time. Beyond it,
    /// a player's links hold places only while the listener has room.
    static constexpr size_t LinksPerAccount = 1;
    /// How long a link that has shown its key holds its place before it may go to another player's turn, where more
    /// players than places each hold their one. It shows its key by its request, the one thing it came for, which is
    /// answered as it is read; the game then leaves for the session server, where its room's members gather. A link
    /// whose answer has not gone out keeps its place however old, and a numbered join that waits its turn of the guess
    /// guard is in play meanwhile, and never goes so.
    static constexpr std::chrono::seconds Turn{2};
    /// A request is some tens of bytes.
    static constexpr size_t MostFrameBytes = 1024;
    static constexpr size_t MostPartialBytes = size_t{4} << 20;
    static constexpr size_t MostQueuedBytes = size_t{4} << 20;
    /// A numbered join waits its turn only if its answer then goes out at least this long before the link's end.
    static constexpr std::chrono::milliseconds AnswerMargin{100};
    /// How often rooms whose host never came are closed.
    static constexpr std::chrono::seconds SweepPeriod{1};

    /// What a newcomer that a crowded listener has no place for is told when the request it answers is not known: a
    /// maker's refusal (`SESSION_SERVER_FULL1`) and a joiner's (`NEW_FAILED2`), as results of a create and of a join,
    /// of which the game reads the one that answers its own request, under its own title.
    static std::vector<SocketData> CrowdedRefusal();

    /// `mostLinks` is the listener's share of the process's descriptors.
    MatchingServer(ReadyWork& ready, Rooms& rooms, const Keys& keys, GuessGuard& guesses, size_t mostLinks);

    std::optional<int> Bind(const std::string& address, int port) { return _Listener.Bind(address, port); }
    /// Its listener's turns for the players' accounts.
    FrameListener::AccountTurns Turns() const { return _Listener.Turns(); }
    /// `sessionPort` is where the results send the members.
    void Start(int sessionPort);
    void Stop();

private:
    /// The account whose key a request shows, when this server made that key for the player it names.
    std::optional<FrameListener::Player> Shown(const SocketData& frame) const;
    void OnFrame(FrameLink& link, const SocketData& frame, const FrameListener::Wire& wire);
    /// `party` is who the request counts against.
    void Answer(FrameLink& link, const SocketData& frame, const session_wire::SessionRequest& request,
                const Party& party);
    void Reply(FrameLink& link, bool isJoin, const Rooms::Ticket& ticket, bool thenClose);
    void Sweep();

    FrameListener _Listener;
    Rooms& _Rooms;
    const Keys& _Keys;
    GuessGuard& _Guesses;
    int _SessionPort = 0;
    boost::asio::steady_timer _Sweep;
    bool _IsStopped = false; ///< On the sweep's strand.
};

} // namespace server::multi
