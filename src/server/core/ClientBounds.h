#pragma once

#include "server/core/FairShare.h"
#include "server/core/Party.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace server
{

// How often each client may do one thing: a burst at once, then one more every `SecondsPerUse`. The counts live in
// memory, so a restart forgives them; clients that have their whole burst back are forgotten.
class Allowance
{
public:
    Allowance(int burst, int64_t secondsPerUse) : _Burst(burst), _SecondsPerUse(secondsPerUse) {}

    // Uses one of the client's turns, if it has one left at `now`.
    bool Take(const std::string& client, int64_t now);
    // Returns a turn that was taken for something that did not happen after all.
    void GiveBack(const std::string& client);

private:
    // Beyond this many clients, those that have their burst back are forgotten before a new one is added.
    static constexpr size_t SweptAbove = 100'000;

    const int _Burst;
    const int64_t _SecondsPerUse;
    std::mutex _Mutex;
    // When each client will have its whole burst back.
    std::unordered_map<std::string, int64_t> _FullAt;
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
};

// What all clients together may make in a while: each thing made holds a place in each of the pool's spans for that
// span's seconds (an hour's worth, say, and no more than a few minutes' worth of it within one minute), and the places
// of each span are shared by the parties' fair shares (`FairShare`). A party under its share takes the place of the
// heaviest party's oldest while a span is full, so that a crowd of strangers never holds it for the others; one at its
// share is refused, and a refusal by one span keeps no place of another. A place given away is forgotten at once, so
// that each span remembers no more places than its size, however many networks take turns in it. The spans are judged
// narrowest first: a try that the minute refuses gives nothing of the hour away, and one that the hour refuses after
// the minute gave a place away leaves that minute a place short of its count, within a minute while nothing is made.
class GrowthPool
{
public:
    struct Span
    {
        size_t Places = 0;
        int64_t Seconds = 0;
    };

    GrowthPool(size_t size, int64_t windowSeconds) : GrowthPool({{size, windowSeconds}}) {}
    // Narrowest first.
    explicit GrowthPool(const std::vector<Span>& spans);

    bool Admit(const Party& party, int64_t now);
    // The places that the longest span remembers, each until its window has passed or it is given away.
    size_t Remembered() const;

private:
    struct Window
    {
        Window(Span span) : Places(span.Places), Seconds(span.Seconds) {}

        FairShare Places;
        const int64_t Seconds;
        // When each held place was taken, by its id: ids grow as places are taken, so the first is the oldest.
        std::map<uint64_t, int64_t> Taken;
    };

    std::vector<std::unique_ptr<Window>> _Windows;
    mutable std::mutex _Mutex;
    uint64_t _NextId = 0;
};

// Stretching a password holds a worker for a while, so that only a few requests may do it at once and a few more wait
// for their turn, the one that has waited longest taking the next; the rest are told that the server is busy, and the
// API's other requests keep their workers. The waiting places are shared by the parties' fair shares (`FairShare`),
// each party weighed by the turns it has had lately as well as by its waiting: while they are taken, one that has had
// few turns takes the place of the party that has had the most, which is told that the server is busy, so that a crowd
// of networks that keeps the line full still lets a player's own tries through.
class HashingSlots
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int Slots = 4;
    static constexpr int Waiters = 4;
    static constexpr int WaitMilliseconds = 2000;
    // The turns remembered, the latest, each for no longer than this: some 1,000 turns are a few seconds of the slots
    // under a flood, and a minute of a quiet server.
    static constexpr size_t TurnsRemembered = 1024;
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

    void Remember(const Party& party, Clock::time_point now);
    void Forget(Clock::time_point now);

    std::mutex _Mutex;
    std::condition_variable _Changed;
    int _Busy = 0;
    // Those waiting, by their ids, which grow as they come.
    std::map<std::uint64_t, Wait> _Waiting;
    // The waiting places, and the turns remembered as weights.
    FairShare _Line{Waiters};
    // The turns remembered, oldest first.
    std::deque<std::pair<Clock::time_point, std::uint64_t>> _Turns;
    std::uint64_t _NextId = 0;
};

// What the game API bounds for each client while the server runs.
struct ClientBounds
{
    static constexpr size_t NewAccountsAnHour = 20'000;

    explicit ClientBounds(size_t newAccountsAnHour = NewAccountsAnHour)
        : DevicesThisHour(SpansOf(newAccountsAnHour)), PlayersThisHour(SpansOf(newAccountsAnHour))
    {
    }

    // An hour's new accounts, and within any minute three minutes' worth of them at the hour's pace, so that a crowd
    // cannot make the hour's worth in a minute; never less than one address's burst in a minute, so that a small
    // hour is bounded by the hour alone.
    static std::vector<GrowthPool::Span> SpansOf(size_t newAccountsAnHour)
    {
        return {{std::max<size_t>(newAccountsAnHour / 20, 200), 60}, {newAccountsAnHour, 60 * 60}};
    }

    // New devices and new players that one address may make: a party of players who start together is let through,
    // a client that makes accounts in a loop is slowed to one a minute, and each network around it to twice as many.
    NestedAllowance NewDevices{{200, 60}};
    NestedAllowance NewPlayers{{200, 60}};
    // New devices and new players of all clients together in an hour, and in a minute, each some 20 KB of rows.
    GrowthPool DevicesThisHour;
    GrowthPool PlayersThisHour;
    // Tokens that one device may be issued: a game asks for one each time it starts and once a day, and a player may
    // start it again and again in an evening; a client that asks in a loop is slowed to one every 6 seconds. The rows
    // stay few whatever the pace, since a new token retires the device's oldest beyond a few. An address's devices
    // together have 2,000 at once, then one every 3 seconds, and each network around it twice as many.
    Allowance TokensPerDevice{200, 6};
    NestedAllowance Tokens{{2000, 3}};
    // Migration codes that one device and one address may publish.
    Allowance PublishesPerDevice{5, 10 * 60};
    NestedAllowance Publishes{{20, 60}};
    // Passwords that one address may have judged, of migration codes and membership accounts together.
    NestedAllowance JudgedTries{{30, 2 * 60}};
    HashingSlots Hashing;
};

} // namespace server
