#pragma once

#include "server/core/ReadyWork.h"
#include "server/multi/FrameLink.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SocketData;

namespace server::multi
{

/// A TCP listener that gives every connection its own link and hands its frames to the server that owns it. Its
/// connections are a pool that strangers share, first by what each link has shown of its player: one that has sent a
/// whole frame with a key that the owner accepts (`Vouch`) ranks above one that has sent something but no such frame,
/// which ranks above one that has sent nothing. When the pool is full, a newcomer of a higher rank takes the place of
/// the oldest link of a lower one, whatever the networks' shares; only among links of one rank do shares decide
/// (`FairShare`), a newcomer whose party holds less than its share taking the place of the idlest link of the party
/// that holds the most. A player's account is a party of its own across every address: beyond the few links that a
/// player needs (`Limits::LinksPerAccount`), its links hold places only while the pool has room, and give them up
/// first. Where more accounts than places each hold within their links, they take turns (`Limits::Turn`). Among the
/// links that have shown a key, one whose key shows a player who has fought (`Player::HasFought`) ranks above those of
/// players who never have: in a full pool such a newcomer takes the place of the idlest of theirs that has been
/// answered and is not in play, before shares and turns are weighed, whatever its own network holds, and otherwise
/// one that shares and turns give it among the links of players who have fought. A newcomer who never fought takes a
/// place only from a player who never fought, by the shares, turns and line among those alone, and is refused in a
/// pool that players who have fought hold. A crowd of accounts that are only made thus holds no seat against players
/// who have played, nor takes one from them, however many networks it comes from, unless each of its accounts fights.
/// A link that has not shown a key holds its place for a frame's time at most. One that is refused still has its first
/// request answered, with the owner's word for a crowded server, so that the game tells its player why.
///
/// Every step of a link waits for a network thread in its line of the front's ready work (`ReadyWork`), as the game
/// API's connections' do: a link whose party held no more than its share of the pool as it came, or that its server
/// has served (`FrameLink::MarkServed`), goes ahead of every crowded network's newcomer, so that a storm of newcomers
/// delays the rooms that play and the API's clients by a few of its steps rather than all of them. A link handed over
/// with its player's key stands in those lines as that account, whatever network brings it, so that one player's links
/// from a crowd of networks take the turns of one party there, not one of each network.
class FrameListener
{
public:
    struct Limits
    {
        /// The descriptors that the listener may hold, those of the refused newcomers being answered among them.
        size_t Links = 0;
        /// The most that one address may hold even while there is room, whatever the process's descriptors.
        size_t LinksPerAddress = 0;
        FrameLink::Limits Frames;
        /// What all the links together may hold of unfinished frames, and queued for their peers.
        size_t MostPartialBytes = 0;
        size_t MostQueuedBytes = 0;
        /// A game sends its request as soon as its connection is open. A link that has sent nothing this long after
        /// it came holds its place for nothing: while the served links are full, a newcomer that has asked (by the
        /// time it is accepted, or later among the refused) takes the place of the one silent longest, whoever brings
        /// it, so that a crowd of more networks than places that opens links and says nothing holds no player out. A
        /// newcomer that has said nothing takes no one's place in a full pool, however fast such a crowd opens its
        /// links again; nor, among the refused, a place whose link has waited less than this for its request, but
        /// where that link's group holds more than one more there than the newcomer's.
        std::chrono::milliseconds SilentGrace{500};
        /// The links of one player's account that hold places whatever the pool holds; 0 counts no accounts. Beyond
        /// them, an account's links hold places only while the pool has room: a newcomer of another account that finds
        /// the pool full takes the place of the idlest link of the account that holds the most beyond them, and one
        /// of an account at its count that of its own idlest.
        size_t LinksPerAccount = 0;
        /// How long an account's links that have shown its key hold their places before they may go to another
        /// account's turn, counted from when it came to hold them however often it opens them again; 0 takes no turns.
        /// Where the pool is full and no party holds more than its share, a newcomer whose account holds nothing there
        /// takes the place of the idlest such link of its own kind (`Player::HasFought`) whose account has had its
        /// turn, whose request the owner has answered (`FrameLink::HasBeenAnswered`), and that its owner does not hold
        /// in play (`FrameLink::MarkInPlay`); the account whose place went so sits the next turn out, so that a crowd
        /// of more accounts than places hands its places on rather than round among itself. Until its answer has gone,
        /// such a link keeps its place against the networks' shares too; within its account's turn, or in play, it
        /// keeps it against them only while its party, at each level, holds no more than its share of the places among
        /// the links within their turns, or among those in play, the newcomer's counted, so that a party over its share
        /// there gives its idlest up as it would any other.
        std::chrono::milliseconds Turn{0};
        /// How long a link that has shown no key may hold its place: 0 is the frame deadline of the largest frame
        /// (`FrameLimits::FrameTime` and its time for `MostFrameBytes`), since a game sends its request whole as soon
        /// as it connects.
        std::chrono::milliseconds UnshownLife{0};
        /// How long the kernel holds a connection back until its first bytes come (`Acceptor::Bind`); 0 hands each
        /// over as it connects. A game speaks first, so its link comes with its request, and is judged by its key at
        /// once, rather than as a silence that a crowd's links, silent as they come, could take turns with.
        std::chrono::seconds FirstWordWait{0};
        /// Where links take turns, how long a newcomer with a player's key that finds no place may wait for one in a
        /// place of the refusals' pool; 0 answers it at once. Its account's turn comes at the next place that may go
        /// to one, before any newcomer who stands after it (`AccountHoldings::LinePlaceOf`: one that asked again in
        /// haste after a refusal lately after one that did not, one that sits a turn out after one that does not, one
        /// whose account has had a turn after one who has had none, one whose place went to another's turn lately
        /// after one whose went long ago, or never), and it is answered as refused once this is over.
        std::chrono::milliseconds TurnWait{0};
    };

    /// What the kernel holds a game's link back for until its request comes (`Limits::FirstWordWait`): a game on a
    /// slow network has sent it long before, and a silent connection is then handed over after 3 s.
    static constexpr std::chrono::seconds GamesFirstWordWait{2};

    /// How long a refused newcomer has to send its request, which is then answered and the link closed.
    static constexpr std::chrono::seconds RefusalLife{3};

    /// What a game's newcomer with its player's key that finds no place may wait for a turn (`Limits::TurnWait`),
    /// within the refused newcomers' life (`RefusalLife`) and beyond the matching listener's turn.
    static constexpr std::chrono::milliseconds GamesTurnWait{2500};

    /// The part of `links` that answers refused newcomers.
    static size_t RefusalLinksOf(size_t links);

    FrameListener(ReadyWork& ready, uint32_t key, Limits limits);
    ~FrameListener();
    FrameListener(const FrameListener&) = delete;

    /// The port taken, or none.
    std::optional<int> Bind(const std::string& address, int port);
    using Wire = std::shared_ptr<const std::vector<uint8_t>>;
    /// The answer to a refused newcomer's first frame, or none to close it unanswered. A newcomer beyond even the
    /// refusals' places is answered as it is accepted, its frame empty when it has not come whole by then: it is then
    /// told the answer to each request that it may make, in frames that its peer tells apart.
    using Refusal = std::function<std::vector<SocketData>(const SocketData& first)>;
    /// What a key that the owner accepts shows of its player: the account that it speaks for (empty for a key that
    /// speaks for none), and whether the player has fought, as the key says, sealed where it was made.
    struct Player
    {
        // A key that says nothing of a fight is one of a player who has not fought.
        Player(std::string account = {}, bool hasFought = false) : Account(std::move(account)), HasFought(hasFought) {}

        std::string Account;
        bool HasFought = false;
    };
    /// The player whose key a whole frame carries, when the owner accepts that key, or none. Called on a link's frames
    /// until one is accepted, before the owner is given any of them, and for a newcomer's first frame as it is
    /// accepted; it must be cheap and take no lock of the listener's. A listener without one takes every whole frame
    /// as shown, of a player who has not fought.
    using Vouch = std::function<std::optional<Player>(const SocketData& frame)>;

    /// The handlers run on the link's own strand, but for `onOpen` of a link served as it is accepted, which runs
    /// under the listener's lock before any other thread can find the link, and so must not call into the listener;
    /// a link that closes is forgotten. A frame comes unscrambled, and as it travelled.
    void Start(std::function<void(FrameLink& link)> onOpen,
               std::function<void(FrameLink& link, const SocketData& frame, const Wire& wire)> onFrame,
               std::function<void(FrameLink& link)> onClose, Refusal refusal, Vouch vouch = {});
    /// Stops accepting and closes every link.
    void Stop();

    /// An account's turn (`Limits::Turn`), and how long the listener remembers when an account came to hold its
    /// places once it holds none (`AccountHoldings::Remembers`): an account that rests that long takes a fresh turn.
    struct AccountTurns
    {
        std::chrono::milliseconds Turn;
        std::chrono::steady_clock::duration Memory;
    };
    AccountTurns Turns() const;

private:
    struct State;
    std::shared_ptr<State> _State;
};

} // namespace server::multi
