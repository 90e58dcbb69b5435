#pragma once

#include "net/multi/wire/NetError.h"
#include "net/multi/wire/SessionRecords.h"
#include "server/core/AccountHoldings.h"
#include "server/core/FairShare.h"
#include "server/core/Parking.h"
#include "server/core/Party.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <tuple>

namespace server::multi
{

/// The keys that the game API hands out with the matching server's address; chosen when the server starts.
struct Keys
{
    uint32_t ConvertKey = 0;
    /// The secret that seals each player's key; never handed out itself.
    std::string AuthKey;

    /// The player that a key was made for, as the game API knew it then.
    struct Holder
    {
        int64_t ShortId = 0;
        /// The player had fought: a finish that the API paid reported a battle fought (`Player::HasFought`). A player
        /// never loses it, so a key that says so stays true; one made before the player's first fight says nothing of
        /// it, and the game asks for a fresh key each time it opens a room or joins one.
        bool HasFought = false;
    };

    static Keys Random();
    /// The key that the matching server asks of this player: its short id and a seal over it, so that a request shows
    /// whose key it carries, and whether the player had fought when it was made, under the same seal.
    std::string For(int64_t shortId, bool hasFought = false) const;
    /// The player that a key was made for, when this server made it; none otherwise.
    std::optional<Holder> ShownBy(const std::array<uint8_t, session_wire::AuthKeySize>& key) const;
    /// The short id of the player that a key was made for, when this server made it; none otherwise.
    std::optional<int64_t> HolderOf(const std::array<uint8_t, session_wire::AuthKeySize>& key) const;
    /// Whether a request carries a key that this server made, as the client packs it, for the player whose short id
    /// the request names: a seat's short id is what the sudden battles' ends are listed by and the guests' starts are
    /// admitted by, so no key speaks for another player. A short id of 0 names no player (a device that has none
    /// signed in) and is seated as no one.
    bool Admits(const std::array<uint8_t, session_wire::AuthKeySize>& key, int64_t shortId) const;
};

/// The rooms that the matching server makes and the session server fills. Safe to use from any thread.
class Rooms
{
public:
    using Clock = std::chrono::steady_clock;
    /// Receives a frame, as plain fields, for one member's connection.
    using Outbox = std::function<void(const SocketData& frame)>;
    /// Receives a member's frame as it travelled, scrambled and sealed, to pass on unchanged, and the user id of the
    /// member that sent it.
    using Forward = std::function<void(const std::shared_ptr<const std::vector<uint8_t>>& wire, uint32_t sender)>;
    /// Cuts a member's connection.
    using Drop = std::function<void()>;
    /// Holds a member's connection in play for at most this long from now, its battle's frames permitting.
    using Play = std::function<void(Clock::duration most)>;

    static constexpr uint32_t HighestNumber = 99999;
    /// The rooms of the table, shared among their makers' parties: the players' accounts, whatever addresses they
    /// make their rooms from, and the networks and addresses, within which each account stands. When it is full, an
    /// account's surplus beyond `RoomsPerAccount` gives way first: a maker whose account holds its rooms already takes
    /// the place of that account's own idlest, and one whose account holds fewer that of the idlest of the account
    /// that holds the most beyond them. Where no account holds more, a maker under its network's share takes the place
    /// of the heaviest party's idlest room, where that party holds more than one more than the maker's, and any other
    /// is told that the server is full.
    static constexpr size_t MostRooms = 20000;
    /// The rooms that a player's account holds whatever the table holds: a player hosts one room at a time.
    static constexpr size_t RoomsPerAccount = 1;
    /// Rooms whose host has not taken the seat yet that one address may hold even while the table has room: a game
    /// takes its seat a moment after it made its room, and the players behind one address are some tens at most.
    static constexpr size_t MostAwaitedPerAddress = 64;
    /// A room whose host has taken the seat counts, for the idlest of its party, as this much more recently active
    /// than it was: so a party's rooms that nobody sits in (none older than a reservation) make way before any room
    /// in which it plays, unless that one has been left without a start for longer than this.
    static constexpr std::chrono::hours SeatedStanding{1};
    static constexpr std::chrono::seconds ReservationLife{10};
    /// The longest battle that a member's start in the game API stands behind, counted from when the first member's
    /// start rolled it. The game sets a battle no length of its own: each turn has its bounds (a player's flick waits
    /// 15 s and the battle ends at the second such wait that runs out, a turn's change waits 30 s for the members'
    /// reports and 40 s at most for their records, in the battle's turn manager), but no rule counts the turns, for a
    /// quest's time limit is read by nothing and its turn limit only holds a defence's waves. What bounds it is the
    /// game API, which keeps the battle that a room's members share for 6 hours (`SharedBattles::LifeSeconds`) and
    /// then forgets it: no member starts or joins it after that. So a seat is in play for that long at the most,
    /// however its battle's frames go on; after that it ranks as any other member's.
    static constexpr std::chrono::hours LongestBattle{6};
    /// Members leave a finished battle one by one as their devices get there; a guest who left this long before the
    /// host is still counted as having stayed to the end.
    static constexpr std::chrono::seconds EndGrace{15};
    /// How long the end of a sudden battle waits for its host and guests to claim their bonuses, and how many ends are
    /// kept: shared among the parties that made their rooms, so that when the record is full, an end whose maker holds
    /// less than its share takes the place of the heaviest party's oldest, and any other that of its own maker's
    /// oldest.
    static constexpr std::chrono::hours SuddenEndLife{1};
    static constexpr size_t MostSuddenEnds = 20000;

    struct Seat
    {
        uint32_t UserId = 0;
        int64_t ShortId = 0;
        /// The player whose key reserved the seat, also where the request named none (`ShortId` 0), and whether the key
        /// showed that player to have fought (`Keys::Holder::HasFought`).
        int64_t Holder = 0;
        bool HasFought = false;
        Clock::time_point ReservedAt;
        Outbox Send; ///< Empty until the member has connected to the session server.
        Rooms::Forward Pass;
        Rooms::Drop Cut;
        Rooms::Play Playing;
        /// Until when the game API's start of the room's battle for this member stands behind its seat.
        Clock::time_point PlayUntil = Clock::time_point::min();
    };

    /// A member of a sudden room as its battle started.
    struct Starter
    {
        uint32_t UserId = 0;
        int64_t ShortId = 0;
        std::optional<Clock::time_point> LeftAt;
    };

    /// How a sudden room's battle ended, as its host's bonus is paid for it.
    struct SuddenEnd
    {
        /// The room's key in the game API: its time in the high half, its number in the low.
        uint64_t Key = 0;
        int64_t HostShortId = 0;
        /// The short ids of the guests who were there at the start and stayed to the end.
        std::vector<int64_t> Guests;
        Clock::time_point At;
    };

    struct Room
    {
        uint32_t Number = 0;
        uint32_t Time = 0;
        int32_t QuestId = 0;
        int32_t AreaId = 0;
        int32_t WorldId = 0;
        SESSION_STATUS Status = SESSION_STATUS::SESSIONID_SEARCH;
        uint32_t HostId = 0;
        std::array<Seat, session_wire::MemberSlots> Seats{};
        CREATE_TYPE Type = CREATE_TYPE::NONE;
        /// Who made the room, as the bounds on one client count it: its address's key.
        std::string MakerAddress;
        /// Who made the room, as the shares of the table and of the sudden battles' ends count it.
        Party Maker;
        /// The account of the player whose key made the room, empty for none, and when the room was last active as
        /// the table orders its rooms for giving way.
        std::string Account;
        Clock::time_point Standing;
        /// The host has not taken its seat yet: the room counts among its maker's awaited ones.
        bool IsAwaited = false;
        /// The room is listed among those that a random joiner may take.
        bool IsOffered = false;
        // A sudden room's battle, from its start: who hosted it, who was there, and whether it is over.
        Starter StartedHost;
        std::vector<Starter> StartedGuests;
        bool IsEnded = false;
        /// Until when the room's battle may still be going on, as the game API's first start of it stood behind it
        /// (`StartedFor`): a room fights one battle, so no later start, not even one that rolled the battle again under
        /// the room's key once the first had been forgotten, holds a seat in play past it.
        Clock::time_point PlayEnd = Clock::time_point::max();
    };

    /// A member's place: the ids for the header of its result.
    struct Ticket
    {
        uint16_t Result = session_wire::Success;
        uint32_t UserId = 0;
        uint32_t SessionTime = 0;
        uint32_t SessionId = 0;
        int32_t QuestId = 0;
        int32_t WorldId = 0;
    };

    /// What the table reads the time from: the steady clock, or a test's own.
    using Now = std::function<Clock::time_point()>;

    explicit Rooms(uint64_t seed = std::random_device()(), size_t mostRooms = MostRooms,
                   size_t mostSuddenEnds = MostSuddenEnds, Now now = Clock::now);

    /// A room made in a full table in place of another party's breaks that one up: its members hear `BREAK`.
    /// `holder` is the player whose key the request carries, where it names none itself, and `hasFought` whether the
    /// key shows that player to have fought.
    Ticket Create(const session_wire::SessionRequest& request, const Party& maker, int64_t holder = 0,
                  bool hasFought = false);
    /// Number 0 joins any room that is open to random matching for the same quest.
    Ticket Join(const session_wire::SessionRequest& request, uint32_t number, int64_t holder = 0,
                bool hasFought = false);
    /// The player whose key reserved the seat of these ids, as the key showed it, while the seat waits for its member;
    /// none when no such seat is reserved, or its member has taken it already.
    std::optional<Keys::Holder> HolderOfSeat(uint32_t number, uint32_t time, uint32_t userId) const;

    /// Seats a reserved member at its connection; the result's code, and its slot. A member whose room gave way to
    /// another's while it was on its way is told that its party broke up (`CLOSE_SESSION`), as the members seated
    /// there were.
    /// `play` holds the member's connection in play while the room fights a battle that the game API started for it.
    std::pair<uint16_t, uint8_t> Connect(uint32_t number, uint32_t time, uint32_t userId, Outbox send, Forward pass,
                                         Drop cut, Play play = {});
    /// The member has gone; the others hear of it. An empty room closes.
    void Leave(uint32_t number, uint32_t userId);

    /// Passes a seated member's frame, as it came, to every other connected member of the room: every device of a
    /// session scrambles with the same key. A host's message is passed on only when the host sent it.
    void Relay(uint32_t number, uint32_t sender, const std::shared_ptr<const std::vector<uint8_t>>& wire,
               bool isHostsOnly);
    /// Only the host may start; every member hears the result. Whether the room's battle began. A member's seat is in
    /// play from then only where the game API has started the battle for it (`StartedFor`): the room's start alone,
    /// which any member who made a room of two can send, holds no seat in play.
    bool Start(uint32_t number, uint32_t sender);
    /// The game API has started the battle of the room of this key (its time in the high half, its number in the low),
    /// made for this quest, for the member of this short id, the quest open to it and its stamina spent, `age` after
    /// the battle was rolled: that member's seat is in play while the room fights (`Play`), until the longest battle
    /// (`LongestBattle`) has passed since then, and never past the end that the room's first such start gave it
    /// (`Room::PlayEnd`). Whether the room holds such a member.
    bool StartedFor(uint64_t key, int64_t shortId, int32_t questId, Clock::duration age);
    void ChangeStatus(uint32_t number, uint32_t sender, uint8_t status);

    /// Gives back the seats of reservations that ran out, and closes every room whose host's ran out: its members
    /// hear that the room has broken up, and their connections close.
    void Sweep();

    /// The short id of the host of the room of this key (its time in the high half, its number in the low), when the
    /// player of `guestShortId` holds another seat in it and the room was made for this quest.
    std::optional<int64_t> HostOf(uint64_t key, int64_t guestShortId, int32_t questId) const;
    /// Whether the player of this short id holds a seat, taken or reserved, in the room of this key (its time in the
    /// high half, its number in the low); none when the key names no room of the table.
    std::optional<bool> HoldsSeatIn(uint64_t key, int64_t shortId) const;

    /// Takes the newest end of a sudden battle that this player hosted in a room of one of `keys` (the rooms whose
    /// battle the caller knows the player to have fought); each end is taken once. A battle among them whose host is
    /// still seated ends now, and the host leaves the room. Its cost grows with the keys and not with the ends kept:
    /// a player may make as many rooms as its share allows and end their battles.
    std::optional<SuddenEnd> TakeSuddenEnd(int64_t hostShortId, std::span<const uint64_t> keys);
    /// Holds the guest's request while the sudden battle of one of `keys` that this player has been a guest of since
    /// its start is under way (the guest's device may report its end before its host has left), and resumes it once
    /// that battle is over; gives its id in `GuestsAwaitingEnd`, or nothing, and holds nothing, when no such battle is
    /// under way. Battles in other rooms hold it up in nothing.
    std::optional<uint64_t> AwaitSuddenGuestEnd(int64_t guestShortId, std::span<const uint64_t> keys,
                                                Parking::Resume resume);
    Parking GuestsAwaitingEnd;
    /// Takes the newest end of a sudden battle in a room of one of `keys`, in which this player was a guest from the
    /// start to the end and not its host; each is taken once, and apart from its host's.
    std::optional<SuddenEnd> TakeSuddenGuestEnd(int64_t guestShortId, std::span<const uint64_t> keys);

private:
    Room* Find(uint32_t number);
    Seat* SeatOf(Room& room, uint32_t userId);
    uint32_t FreeNumber();
    uint32_t NewUserId(const Room& room);
    /// Whether the room stays once its lapsed reservations are given back.
    bool Prune(Room& room, Clock::time_point now);
    /// Prunes the rooms that hold a reservation that has run out, and only those.
    void SweepLapsed(Clock::time_point now);
    /// Holds a seat for a member who has yet to connect.
    void Reserve(Room& room, Seat& seat, Seat reserved);
    void SetAwaited(Room& room, bool isAwaited);
    /// Lists or unlists the room among those a random joiner may take, as its status, host and seats now stand: called
    /// by every step that changes one of them.
    void Reoffer(Room& room);
    void SetOffered(Room& room, bool isOffered);
    /// Takes the room out of the table, and out of its counts.
    void Close(uint32_t number);
    void Disband(Room& room);
    /// Breaks up the room in a full table for another's, remembering its members still on their way.
    void GiveWay(uint32_t number, Clock::time_point now);
    /// Marks the room as active at `standing`, for the order of its party's and its account's rooms.
    void Stand(Room& room, Clock::time_point standing);
    /// Empties the seat; the others hear of it, and an empty room closes.
    void Vacate(Room& room, Seat& seat);
    void EndSudden(Room& room, Clock::time_point now);
    /// Forgets the sudden ends that have outlived their life: the oldest come first, so nothing else is looked at.
    void ForgetLapsedSuddenEnds(Clock::time_point now);
    /// Forgets one sudden end, with what lists it under its host and its guests.
    void ForgetSuddenEnd(uint64_t serial);
    /// One player's ends by the rooms' keys: its short id, a room's key, an end's serial.
    using SuddenIndex = std::set<std::tuple<int64_t, uint64_t, uint64_t>>;
    /// Takes out of `index` the newest of one player's ends in the rooms of `keys`; a guest's not of its own room.
    std::optional<SuddenEnd> TakeNewestSuddenEnd(SuddenIndex& index, int64_t shortId, std::span<const uint64_t> keys);
    /// Lists or unlists a sudden room's battle under way by its host's and guests' short ids.
    void IndexSudden(const Room& room, bool isListed);
    void PushMembers(const Room& room);
    void SendToAll(const Room& room, SocketData frame);
    static SocketData Stamped(SocketData frame, MULTI_DATA_TYPE kind, const Room& room, uint32_t userId);

    // Every relayed frame takes this lock, so nothing under it walks the whole table: the counts and the reservations
    // that will lapse are kept as rooms come and go.
    mutable std::mutex _Lock;
    const Now _Now;
    std::map<uint32_t, Room> _Rooms;
    /// Every room of the table, by number, held by its maker's party.
    FairShare _Share;
    /// Every room of the table, by number, held by its maker's account across its addresses.
    AccountHoldings _Accounts{RoomsPerAccount};
    /// Rooms awaiting their host, by maker.
    std::map<std::string, size_t> _AwaitedByMaker;
    /// The seats still on their way to rooms that gave way, by room, time and member, kept for as long as their
    /// reservations would have lasted, the oldest first, and at most a room's seats beyond as many as the table has
    /// rooms.
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> _GivenWay;
    std::deque<std::pair<Clock::time_point, std::tuple<uint32_t, uint32_t, uint32_t>>> _GivenWayByAge;
    const size_t _MostGivenWay;
    /// The rooms that a random joiner may take (open to random matching, their host seated, a seat free), by number,
    /// and by quest and number: a random join takes the first, so it never looks through the table.
    std::set<uint32_t> _Offered;
    std::set<std::pair<int32_t, uint32_t>> _OfferedByQuest;
    /// Every seat reserved, by when, with its room's number. An entry outlives its seat when the member connects or
    /// the room closes, and is dropped once it lapses: pruning a room again changes nothing.
    std::multiset<std::pair<Clock::time_point, uint32_t>> _Reservations;
    std::mt19937 _Random;
    // What a member presents to take its seat must not be guessed: the ids come from the kernel's secret source
    // (`Rooms::Rooms`), which answers in a fraction of a microsecond however many were drawn before.
    std::random_device _Secrets;
    // A sudden battle's end, kept until its host and each guest who counted have taken it, or it lapses.
    struct SuddenRecord
    {
        SuddenEnd End;
        bool IsHostsTaken = false;
        size_t GuestsToTake = 0;
    };
    /// Every sudden end kept, by a serial that grows with time: the oldest is the first.
    std::map<uint64_t, SuddenRecord> _SuddenRecords;
    uint64_t _NextSuddenSerial = 0;
    /// The places of the sudden ends, by serial, held by the party that made each one's room.
    FairShare _SuddenShare;
    // A player may make rooms and end their battles there, as many as its share of the record: so an end is found,
    // and listed and unlisted, by the player and the room's key together, and nothing looks through the ends kept
    // under one short id.
    SuddenIndex _SuddenEnds;      ///< By the host, until the host takes its end.
    SuddenIndex _SuddenGuestEnds; ///< By each guest who counted.
    /// The sudden rooms whose battle is under way, by the short id of their host and of each guest there at the
    /// start, and their numbers.
    std::set<std::pair<int64_t, uint32_t>> _SuddenByHost;
    std::set<std::pair<int64_t, uint32_t>> _SuddenByGuest;
};

} // namespace server::multi
