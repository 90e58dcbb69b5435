#pragma once

#include "server/core/FairShare.h"
#include "server/core/Party.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace server
{

// How often each client may do one thing: a burst at once, then one more every `SecondsPerUse`. The counts live in
// memory, so a restart forgives them; clients that have their whole burst back are forgotten.
class Allowance
{
public:
    // Beyond this many clients, those that have their burst back are forgotten before a new one is added.
    static constexpr size_t SweptAbove = 100'000;

    // Beyond `sweptAbove` clients, those that have their burst back are forgotten before a new one is added. A client
    // is idle once it has had its whole burst back for `idleSeconds` (`TakeAfterIdle`); one forgotten sooner is
    // remembered until then, by a hash of its name and when its burst was back, some 16 bytes in place of its entry.
    Allowance(int burst, int64_t secondsPerUse, size_t sweptAbove = SweptAbove, int64_t idleSeconds = 0)
        : _Burst(burst), _SecondsPerUse(secondsPerUse), _SweptAbove(sweptAbove), _IdleSeconds(idleSeconds),
          _SweepAt(sweptAbove)
    {
    }

    // Uses one of the client's turns, if it has one left at `now`.
    bool Take(const std::string& client, int64_t now);
    // Returns a turn that was taken for something that did not happen after all.
    void GiveBack(const std::string& client);
    // What `TakeAfterIdle` did.
    enum class Turn
    {
        Refused,
        Taken,
        // Taken by a client that had had its whole burst back for the idle seconds: one never seen has.
        TakenAfterIdle,
    };
    // Uses one of the client's turns as `Take` does, and tells in the same step whether the client was idle before
    // it: of many uses at once by one idle client, only the first finds it idle.
    Turn TakeAfterIdle(const std::string& client, int64_t now);
    // Returns a turn of `TakeAfterIdle` taken at `now`, as `GiveBack` does; one that found the client idle leaves it
    // idle again, unless it has taken another turn since, so that a refusal of what the turn was for spends nothing of
    // its idleness.
    void GiveBack(const std::string& client, Turn turn, int64_t now);

private:
    // The clients that one sweep forgot before they were idle: by the hashes of their names, in order, each with when
    // it had its burst back.
    struct Forgotten
    {
        int64_t sweptAt = 0;
        std::vector<std::pair<size_t, int64_t>> fullAt;
    };

    // `Take` with the mutex held.
    bool TakeLocked(const std::string& client, int64_t now);
    // When a client that the map no longer holds had its burst back, if a sweep forgot it before it was idle.
    std::optional<int64_t> ForgottenFullAt(const std::string& client, int64_t now);
    // Drops what the sweeps forgot of clients that are idle by now.
    void DropIdleForgotten(int64_t now);

    const int _Burst;
    const int64_t _SecondsPerUse;
    const size_t _SweptAbove;
    const int64_t _IdleSeconds;
    std::mutex _Mutex;
    // When each client will have its whole burst back.
    std::unordered_map<std::string, int64_t> _FullAt;
    // What the sweeps of the last idle seconds forgot of clients not yet idle, the oldest first; a hash shared by two
    // names only has the one never seen judged as not idle yet.
    std::deque<Forgotten> _Forgotten;
    // How many clients the next sweep waits for: twice what the last one left, so that while most clients are still
    // spending their turns a sweep does not walk them all again on every use.
    size_t _SweepAt;
};

// The party of a client, given its address as the API's requests carry it (`ClientAddressOf`): an IPv6 client's /64
// nests in its /56 and /48 as the address itself would. Text that is no address is one party of its own.
Party PartyOfClient(const std::string& address);

// An allowance at every level of a party: a turn is taken only when each level has one, and then from each. The
// narrowest address level has the burst and pace given; each wider network twice the one within it, so that a crowd
// of addresses in one network is slowed as one party, and a fresh address there does not start with a clean slate.
// An account level, where the party has one, has its own.
class NestedAllowance
{
public:
    struct Pace
    {
        int Burst;
        int64_t SecondsPerUse;
    };

    explicit NestedAllowance(Pace address, Pace account = {0, 0}) : _Address(address), _Account(account) {}

    bool Take(const Party& party, int64_t now);
    // Returns a turn that was taken for something that did not happen after all.
    void GiveBack(const Party& party);

private:
    // The pace of each level of a party, widest first.
    std::vector<Pace> PacesOf(const Party& party) const;

    static constexpr size_t SweptAbove = 100'000;

    const Pace _Address;
    const Pace _Account;
    std::mutex _Mutex;
    std::unordered_map<std::string, int64_t> _FullAt;
    size_t _SweepAt = SweptAbove;
};

// What all clients together may make in a while: each thing made holds a place in each of the pool's spans for that
// span's seconds (an hour's worth, say, and no more than a few minutes' worth of it within one minute), and the places
// of each span are shared by the parties' fair shares (`FairShare`). A party under its share takes the place of the
// heaviest party's oldest while a span is full, so that a crowd of strangers never holds it for the others; one at its
// share is refused, and a refusal by one span keeps no place of another. A place given away is forgotten at once, so
// that each span remembers no more places than its size, however many networks take turns in it; a span that bounds
// what it gives away (`Span::GivesAway`) counts each given place until its window has passed, gives them only to
// networks new to it, and while full refuses everyone else, so that no window makes more than its places and those.
// Every span judges a try before any is changed, narrowest first: a try that one refuses takes nothing of any, gives
// nothing away and marks nothing, so that a player whom the hour refuses leaves the minute as it was.
class GrowthPool
{
public:
    struct Span
    {
        size_t Places = 0;
        int64_t Seconds = 0;
        // The places that the span may give to newcomers within its window while it is full, each counted until its
        // window has passed: what it makes beyond its places. Given without a bound, a crowd of as many networks as
        // places makes half again its places a minute and more, as its networks take turns at holding two. Where it is
        // bounded, only a network new to the span is given one, so that a crowd's networks, whose places lapse and are
        // taken again minute after minute, cannot spend it before a newcomer comes: not one that took a place within
        // two windows, nor one that the span refused more than the game's own retries before and again since
        // (`Refusals`), as it does those that the race at a window's start left without and that ask on meanwhile.
        size_t GivesAway = std::numeric_limits<size_t>::max();
    };

    GrowthPool(size_t size, int64_t windowSeconds) : GrowthPool({{size, windowSeconds}}) {}
    // Narrowest first.
    explicit GrowthPool(const std::vector<Span>& spans);

    bool Admit(const Party& party, int64_t now) { return Take(party, now) != 0; }
    // As `Admit`, telling the place taken, or 0 when refused.
    uint64_t Take(const Party& party, int64_t now);
    // Gives back a place of `Take` for something that was not made after all. A place that it took from another party
    // stays taken from that one, as any forgotten place does.
    void GiveBack(uint64_t place);
    // The places that the longest span remembers, each until its window has passed or it is given away.
    size_t Remembered() const;

private:
    // The networks that a span refused lately, by their key's hash, each with when it was first and last refused: one
    // refused more than `RetriesSeconds` before, and again within ten windows since, has asked lately. So a player who
    // starts the game on a new network is new while the game sends its refused registration, token or sign-up again
    // by itself, and a crowd's network that asks again is not, however few its tries: one that asks once a minute at
    // random goes two minutes without asking one time in nine, and would then be new again. A table of a fixed size
    // (12 bytes a network), made at the first refusal: a network is kept in one of four places that its hash chooses;
    // where all four hold networks remembered, a newcomer takes the place of the one first refused last, if that one is
    // still new, and is otherwise not remembered, as though it had never asked. So a crowd of more networks than the
    // table holds cannot push out those that it has taken for a crowd's, and a network never remembered is new.
    class Refusals
    {
    public:
        // The game sends a refused request again after 1, 2 and 3 s, 6 s in all, before it asks its player whether to
        // try again.
        static constexpr int64_t RetriesSeconds = 10;
        // How long a refused network is remembered after its last refusal, in windows.
        static constexpr int64_t RememberedWindows = 10;

        // Room for at least `networks`, in whole sets of four, for a span of `seconds`.
        Refusals(size_t networks, int64_t seconds);

        void Count(uint64_t network, int64_t now);
        bool HasAskedLately(uint64_t network, int64_t now) const;

    private:
        static constexpr size_t Ways = 4;
        // A network by the high half of its hash, and the times truncated to 32 bits, whose differences hold.
        struct Place
        {
            uint32_t tag = 0;
            uint32_t first = 0;
            uint32_t last = 0;
        };

        // Refused within `RememberedWindows` of `now`.
        bool IsLive(const Place& place, int64_t now) const;
        bool HasAskedLately(const Place& place, int64_t now) const;

        const size_t _Sets;
        const int64_t _Seconds;
        std::vector<Place> _Places;
    };

    struct Window
    {
        // A place given away leaves its account made, so a crowd of more networks than places takes no turns here,
        // unless the span bounds what it gives away: then each turn is a given place, and only a network new to the
        // span takes one, so that a crowd of more networks than places, each holding one, leaves a newcomer its turn
        // while it lasts. Where it bounds what it gives away, it remembers the refusals of twice as many networks as
        // it makes in a window, and of 16,384 at least.
        Window(Span span)
            : Places(span.Places, {},
                     span.GivesAway == std::numeric_limits<size_t>::max() ? FairShare::Displacing::OnlyForgetsIt
                                                                          : FairShare::Displacing::EndsIt),
              Seconds(span.Seconds), GivesAway(span.GivesAway),
              Refused(span.GivesAway == std::numeric_limits<size_t>::max()
                          ? 0
                          : std::max<size_t>(2 * (span.Places + span.GivesAway), 16'384),
                      span.Seconds)
        {
        }

        bool BoundsGiving() const { return GivesAway != std::numeric_limits<size_t>::max(); }
        // Forgets the places that have lapsed by `now`, and the networks that have taken none for two windows.
        void ForgetLapsed(int64_t now);
        // Whether it would take a place for the party of `network` now, changing nothing.
        bool WouldAdmit(const Party& party, uint64_t network, int64_t now);

        FairShare Places;
        const int64_t Seconds;
        const size_t GivesAway;
        // When each held place was taken, by its id: ids grow as places are taken, so the first is the oldest.
        std::map<uint64_t, int64_t> Taken;
        // The places given away within the window, by id as `Taken`, where the span bounds them.
        std::map<uint64_t, int64_t> GivenAway;
        // Where it bounds them, the places taken within two windows and not given back, by id as `Taken`, with when
        // each was taken and by which network, by its key's hash; and those networks, with how many of these places
        // each took. A network is forgotten with its last place, lapsed or given back, so that a crowd whose takes are
        // given back leaves neither. A hash keeps them a third of the size that their keys would, and the id and time
        // are kept to 32 bits, whose differences hold over two windows, so that each place takes 16 bytes.
        struct TakenBy
        {
            uint32_t Id = 0;
            uint32_t At = 0;
            uint64_t Network = 0;
        };
        std::deque<TakenBy> TakenLately;
        std::unordered_map<uint64_t, uint32_t> NetworksLately;
        // Forgets the place `TakenLately` holds for `taken`, and its network with its last place.
        void ForgetTaken(std::deque<TakenBy>::iterator taken);
        // Where it bounds them, the networks it refused lately.
        Refusals Refused;
    };

    std::vector<std::unique_ptr<Window>> _Windows;
    mutable std::mutex _Mutex;
    uint64_t _NextId = 0;
};

// The uses that parties have had lately, kept as weights of a `FairShare` (`FairShare::Weigh`) in a table of a fixed
// number of rows, however many parties there are. A row counts one group's uses of the current half of the span and of
// the half before, and weighs that group by both, so that a use counts for at least half the span and at most all of
// it. Each group along a party's nesting has a row (its network's, its address's, ...), and a use is counted in the
// narrowest. When a party comes while every row is taken, a row that no narrower row hangs on is folded into the row of
// its wider group, which keeps its uses, the lightest and idlest first: so a crowd of addresses in one network is
// remembered as that network once its members are forgotten, and nothing is lost at the widest level. Only when no
// narrower row is left is the lightest row of the widest level forgotten, and it holds no more than the uses
// remembered over the rows. It takes no lock of its own: its owner's guards it.
class RecentUses
{
public:
    using Clock = std::chrono::steady_clock;

    // Ids of the weights start from `firstId` up, apart from the pool's other ids.
    RecentUses(FairShare& shares, size_t rows, Clock::duration span, std::uint64_t firstId);
    RecentUses(const RecentUses&) = delete;
    RecentUses& operator=(const RecentUses&) = delete;

    // A use by the party; times never go back.
    void Count(const Party& party, Clock::time_point now);
    // Forgets what the span has passed by `now`.
    void Forget(Clock::time_point now);
    size_t Rows() const { return _Rows.size(); }

private:
    struct Row
    {
        // The party cut to the row's level, and its key, which the table holds.
        Party party;
        const std::string* key = nullptr;
        std::uint64_t id = 0;
        std::size_t earlier = 0;
        std::size_t current = 0;
        Clock::time_point last;
        Row* wider = nullptr;
        // The rows of the narrower groups that hang on this one.
        std::size_t narrower = 0;
        // Whether it is among those that may be folded, as one on which no narrower row hangs is.
        bool isListed = false;

        std::size_t Weight() const { return earlier + current; }
    };
    // Rows that fold into a wider one come before those that would be forgotten.
    using Rank = std::tuple<bool, std::size_t, Clock::time_point, const std::string*>;

    static Rank RankOf(const Row& row) { return {row.wider == nullptr, row.Weight(), row.last, row.key}; }
    // Of the rows that may be folded: those that no narrower row hangs on. A listed row is unlisted before its rank
    // changes.
    void Unlist(Row& row);
    void List(Row& row);
    void Reweigh(Row& row, Clock::time_point now);
    void FoldLightest(Clock::time_point now);
    void Remove(std::unordered_map<std::string, Row>::iterator row);

    FairShare& _Shares;
    const size_t _MostRows;
    const Clock::duration _Half;
    Clock::time_point _CurrentSince{};
    std::unordered_map<std::string, Row> _Rows;
    // The rows that may be folded, in the order they are.
    std::set<Rank> _Foldable;
    std::uint64_t _NextId;
};

// Stretching a password holds a worker for a while, so that only a few requests may do it at once and a few more wait
// for their turn, the one that has waited longest taking the next; the rest are told that the server is busy, and the
// API's other requests keep their workers. The waiting places are shared by the parties' fair shares (`FairShare`),
// each party weighed by the turns it has had lately and the tries it was told were busy, as well as by its waiting:
// while they are taken, one that has had few takes the place of the party that has had the most, which is told that the
// server is busy, so that a crowd of networks that keeps the line full, asking again at once, still lets a player's own
// tries through, and cannot take back the place that a player's try took from it before that try's turn.
class HashingSlots
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int Slots = 4;
    static constexpr int Waiters = 4;
    static constexpr int WaitMilliseconds = 2000;
    // The rows of the turns and refusals remembered (`RecentUses`), and for how long one is remembered at most. A
    // network is forgotten before its time only when more networks than there are rows have asked within the minute,
    // and then the lightest, which asks again as a new one.
    static constexpr size_t RowsRemembered = 16'384;
    static constexpr int RememberedSeconds = 60;

    // Whether a slot was had; one that was must be left.
    bool Enter(const Party& party);
    void Leave();

private:
    enum class Wait
    {
        Waiting,
        Given,
        Displaced,
    };

    std::mutex _Mutex;
    std::condition_variable _Changed;
    int _Busy = 0;
    // Those waiting, by their ids, which grow as they come.
    std::map<std::uint64_t, Wait> _Waiting;
    // The waiting places, and the turns and refusals remembered as weights.
    FairShare _Line{Waiters};
    RecentUses _Turns{_Line, RowsRemembered, std::chrono::seconds(RememberedSeconds), std::uint64_t(1) << 63};
    std::uint64_t _NextId = 0;
};

// What the game API bounds for each client while the server runs.
struct ClientBounds
{
    static constexpr size_t NewAccountsAnHour = 20'000;
    // Tokens issued to all devices together in a minute. A game asks for one as it starts and again when its token
    // lapses, a day later: this is 720,000 starts an hour, some thirty times the players that an hour may bring, and
    // some 3 % of what the API answers flat out, so that a crowd of networks cannot make every request a write.
    static constexpr size_t TokensAMinute = 12'000;
    // The devices remembered by the turns beyond their address's, which the hashing bounds: 4 slots of some 30 ms a
    // hash pass some 16,000 in 2 minutes, for both together.
    static constexpr size_t BeyondTheAddressSweptAbove = 20'000;

    // New devices of all clients together in a minute: four fifths of the devices without a player that the file
    // keeps (`Database::PlayerlessDevices`, 50,000) over the ten minutes that none of them is given up
    // (`Database::PlayerlessLeastAgeSeconds`), so that a crowd can never fill the file with devices too young to
    // give way; and a tenth of them more for the newcomers that their share lets in beyond a full minute
    // (`GivenAway`), so that ten minutes make 44,000 at most and the rest of the file holds devices old enough
    // to give way.
    static constexpr size_t DevicesAMinute = 4'000;
    // Orders of the store's receipts credited to all players together in a minute, each a row of some 160 bytes that
    // the file keeps for good. A purchase takes its player several seconds of taps through the store's dialog, so
    // this is 20 purchases every second of the day, far beyond what the game's players buy; and it bounds a crowd of
    // networks, each within its players' and addresses' paces, to 1,320 rows a minute with what the minute gives
    // newcomers (`GivenAway`), some 210 KB, where each order beyond it stays open in the game for later.
    static constexpr size_t OrdersAMinute = 1'200;
    // What a full minute of new devices, new players or tokens gives to newcomers beyond its places: a tenth of them,
    // at least one. The hour's new players give without a bound, being a share among networks; the minute's bound
    // bounds it, at 60 minutes' places and what they give away.
    static constexpr size_t GivenAway(size_t aMinute) { return std::max<size_t>(aMinute / 10, 1); }
    static GrowthPool::Span AMinuteOf(size_t places)
    {
        return {.Places = places, .Seconds = 60, .GivesAway = GivenAway(places)};
    }

    explicit ClientBounds(size_t newAccountsAnHour = NewAccountsAnHour, size_t tokensAMinute = TokensAMinute,
                          size_t devicesAMinute = DevicesAMinute, size_t ordersAMinute = OrdersAMinute)
        : DevicesThisMinute({AMinuteOf(devicesAMinute)}), PlayersThisHour(SpansOf(newAccountsAnHour)),
          TokensThisMinute({AMinuteOf(tokensAMinute)}), OrdersThisMinute({AMinuteOf(ordersAMinute)})
    {
    }

    // An hour's new accounts, and within any minute three minutes' worth of them at the hour's pace, so that a crowd
    // cannot make the hour's worth in a minute; never less than one address's burst in a minute, so that a small
    // hour is bounded by the hour alone. The minute gives a tenth of its places away at most (`GivenAway`), so that
    // no hour makes more than 60 times the minute's places and that tenth (66,000 new players at the default sizes),
    // however the hour's share among networks falls.
    static std::vector<GrowthPool::Span> SpansOf(size_t newAccountsAnHour)
    {
        return {AMinuteOf(std::max<size_t>(newAccountsAnHour / 20, 200)), {newAccountsAnHour, 60 * 60}};
    }

    // New devices and new players that one address may make: a party of players who start together is let through,
    // a client that makes accounts in a loop is slowed to one a minute, and each network around it to twice as many.
    NestedAllowance NewDevices{{200, 60}};
    NestedAllowance NewPlayers{{200, 60}};
    // New devices of all clients together in a minute, each network and address its share (`DevicesAMinute`). A
    // device that a crowd cannot make cannot hold the devices without a player full: to keep every newcomer out of a
    // minute, a crowd must hold each of its places with a network of its own, minute after minute.
    GrowthPool DevicesThisMinute;
    // New players of all clients together in an hour, and in a minute, each some 20 KB of rows with its device. A
    // device counts here only once it grows a player: one that takes a player over by a migration code grows none,
    // and until it signs up a device is one of the devices without a player that the file keeps
    // (`Database::PlayerlessDevices`), which their networks share in the same way.
    GrowthPool PlayersThisHour;
    // Tokens that one device may be issued: a game asks for one each time it starts and once a day, and a player may
    // start it again and again in an evening; a client that asks in a loop is slowed to one every 6 seconds. The rows
    // stay few whatever the pace, since a new token retires the device's oldest beyond a few. An address's devices
    // together have 2,000 at once, then one every 3 seconds, and each network around it twice as many; but a device
    // that has asked for nothing for `TokensIdleSeconds` is issued one beyond them, so that a client that spends its
    // address's turns in a loop holds back its own devices and not every player who starts the game behind that
    // address. Devices are made at their address's pace, so this adds at most one a minute for each of them.
    static constexpr int64_t TokensIdleSeconds = 60;
    Allowance TokensPerDevice{200, 6, Allowance::SweptAbove, TokensIdleSeconds};
    NestedAllowance Tokens{{2000, 3}};
    // The tokens of all devices together, shared by the asking parties, each device a party within its address.
    GrowthPool TokensThisMinute;
    // Migration codes that one device and one address may publish; and beyond the address's, one per 2 minutes for
    // each device, within the device's own pace, so that a client publishing its players' codes in a loop holds back
    // its own and not a player behind the same address who is moving to a new phone.
    Allowance PublishesPerDevice{5, 10 * 60};
    NestedAllowance Publishes{{20, 60}};
    Allowance PublishesBeyondTheAddress{1, 2 * 60, BeyondTheAddressSweptAbove};
    // Passwords that one address may have judged, of migration codes and membership accounts together; and beyond
    // them one per 2 minutes for each device, so that a client that spends its address's and its network's turns in
    // a loop holds back its own devices and not a player there moving to a new phone. What a crowd gains so is
    // bounded by the hashing's slots, which its networks share fairly with everyone else's, and no key takes more
    // tries than its locks allow; the turns not yet back, and so the entries kept, by what the slots hash in 2 minutes.
    NestedAllowance JudgedTries{{30, 2 * 60}};
    Allowance JudgedTriesBeyondTheAddress{1, 2 * 60, BeyondTheAddressSweptAbove};
    HashingSlots Hashing;
    // Orders of the store's receipts that one player and one address may have credited, each a row that the file
    // keeps for good. A player buys through the store's dialog, a few taps and two requests a purchase, one every few
    // seconds at the most: a player has 60 at once and then one a second, and an address's players together 300 and
    // then one a second, each network around it twice as many. A player who has bought nothing for
    // `OrdersIdleSeconds` is credited one beyond its address's, so that a client that spends its address's turns in a
    // loop holds back its own players and not every buyer behind that address.
    static constexpr int64_t OrdersIdleSeconds = 60;
    Allowance OrdersPerPlayer{60, 1, Allowance::SweptAbove, OrdersIdleSeconds};
    NestedAllowance Orders{{300, 1}};
    // The orders of all players together (`OrdersAMinute`), shared by the parties that hand them in, each player a
    // party within its address, as the tokens' minute is shared: a crowd's networks, each within its paces, add no
    // more than the minute's worth and what it gives to newcomers, and a buyer on a network new to the minute is
    // credited beside them.
    GrowthPool OrdersThisMinute;
};

} // namespace server
