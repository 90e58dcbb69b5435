#pragma once

#include "server/multi/FrameListener.h"
#include "server/multi/GuessGuard.h"
#include "server/multi/Rooms.h"

#include <map>
#include <mutex>

namespace server::multi
{

/// What one member may send through the session server, which passes it on to every other member of the room. The
/// game sends a few dozen records at a turn change, the largest, its units' turn record, some hundreds of bytes to a
/// few kilobytes; the bounds stand well above that and well below what a member that reads slowly would fall behind
/// on, so that only a member that cannot keep up with the game's own traffic is dropped for its backlog.
class SendAllowance
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr size_t MostFrameBytes = 16 * 1024;
    /// Sent at once...
    static constexpr double BurstBytes = 64 * 1024;
    static constexpr double BurstFrames = 256;
    /// ...and then at no more than this.
    static constexpr double BytesPerSecond = 16 * 1024;
    static constexpr double FramesPerSecond = 64;

    /// Whether a frame of this size may go now; it is taken from the allowance.
    bool Take(size_t bytes, Clock::time_point now);

private:
    double _Bytes = BurstBytes;
    double _Frames = BurstFrames;
    std::optional<Clock::time_point> _Refilled;
};

/// The session server: the members of a room talk to each other through it, and it tells them who is there.
class SessionServer
{
public:
    static constexpr std::chrono::seconds HandshakeLimit{10};
    /// The game sends a keep-alive every ten seconds.
    static constexpr std::chrono::seconds IdleLimit{40};
    /// The most connections that one address may hold: a game holds one while it is in a room, and the devices behind
    /// one address (a household, a school, a party on one network) hold one each, some tens at most. It stays the same
    /// however few descriptors the process has; beyond it, the listener's pool shares itself fairly.
    static constexpr size_t LinksPerAddress = 64;
    /// The seats that one player's key holds whatever the listener holds: a player sits in one room at a time.
    /// Beyond it, a player's links hold places only while the listener has room.
    static constexpr size_t LinksPerAccount = 1;
    /// How long a seat holds its place before it may go to another player's turn, where more players than places each
    /// hold their one. The game's lobby sets no time of its own: a host waits while friends type its room's five
    /// digits and pick their characters, well within a minute for one already in the game, and twice that for one
    /// who starts it from the host's invitation. An account has one turn an hour (`AccountHoldings::Memory`), so a
    /// crowd that keeps every seat must bring 30 new accounts an hour for each, 36,000 for 1,200 seats, beyond what
    /// may be made (`ClientBounds::NewAccountsAnHour`). A seat in a battle that is being played never goes so.
    static constexpr std::chrono::minutes Turn{2};
    /// A seat counts as in play only while its room fights a battle that the game API started for its member
    /// (`Rooms::StartedFor`), for the longest battle at most (`Rooms::LongestBattle`), and only while that battle can
    /// still be going on: while the others pass it their battle's frames within this each time. The game ends a
    /// battle once its frames stop: a player's turn waits 15 s for the flick and ends the battle at the second wait
    /// that runs out, a turn's change waits 30 s at most for the others' reports, and a battle with one member left
    /// connected ends at once. So between the others' frames no more than those 30 s pass in play; twice that leaves
    /// room for a shot's playing out and a slow device's loading. Keep-alives and whatever else the server only reads
    /// keep nothing in play, and a room's start alone puts nothing in play.
    static constexpr std::chrono::seconds PlayQuiet{60};
    /// What the links together may hold: frames not yet whole, and what is queued for members that have not read it.
    static constexpr size_t MostPartialBytes = size_t{32} << 20;
    static constexpr size_t MostQueuedBytes = size_t{64} << 20;

    /// `mostLinks` is the listener's share of the process's descriptors, `turn` how long a seat holds its place
    /// before it may go to another player's turn, `playQuiet` how long a seat stays in play without its battle's
    /// frames, and `turnWait` how long a newcomer that finds no seat may wait for a turn.
    SessionServer(ReadyWork& ready, Rooms& rooms, const Keys& keys, GuessGuard& guesses, size_t mostLinks,
                  std::chrono::milliseconds turn = Turn, std::chrono::milliseconds playQuiet = PlayQuiet,
                  std::chrono::milliseconds turnWait = FrameListener::GamesTurnWait);

    std::optional<int> Bind(const std::string& address, int port) { return _Listener.Bind(address, port); }
    /// Its listener's turns for the players' accounts.
    FrameListener::AccountTurns Turns() const { return _Listener.Turns(); }
    void Start();
    void Stop() { _Listener.Stop(); }

private:
    void OnFrame(FrameLink& link, const SocketData& frame, const FrameListener::Wire& wire);
    void OnConnect(FrameLink& link, const SocketData& frame);
    void Seat(FrameLink& link, const SocketData& frame);

    /// Cuts the seated member of this room, for what it has sent another member.
    void Cut(uint32_t room, uint32_t userId);

    FrameListener _Listener;
    Rooms& _Rooms;
    GuessGuard& _Guesses;
    const std::chrono::milliseconds _PlayQuiet;
    /// The seated members' allowances, by link, and their links by room and user id.
    std::mutex _AllowanceLock;
    std::map<const FrameLink*, SendAllowance> _Allowances;
    std::map<std::pair<uint32_t, uint32_t>, std::weak_ptr<FrameLink>> _Seated;
};

} // namespace server::multi
