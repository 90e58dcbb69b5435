#pragma once

#include "server/core/Party.h"

#include <boost/intrusive/set_hook.hpp>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server
{

/// A pool of a fixed size that strangers share: connections, workers, remembered clients. Each holding is an id that
/// the caller chooses, held by a party (`Party`). While there is room, a newcomer is let in, unless its group at some
/// level already holds that level's cap. When the pool is full, the parties are compared level by level from the
/// widest: where the newcomer's group and the heaviest other group differ, a newcomer that holds less than its share
/// (what its parent holds over the groups present there, its own counted) takes the place of the idlest holding of
/// the heaviest group's heaviest subgroup's ... heaviest party, provided that group holds more than one more than the
/// newcomer's (two groups that differ by one would only turn round), or, at the widest level, the newcomer's network
/// holds nothing and that network more than its share, as every network of a crowd of more networks than places does,
/// holding one. Among groups that hold alike the newest gives its place up, so that what has been held longest goes
/// last; a pool of connections may instead have such a crowd's turns take the idlest place of the whole pool
/// (`Turns::ToTheIdlest`). One that holds its share is judged within its own group, so that a fresh address in a
/// crowded prefix gets no more than that prefix's share but may still take it from a neighbour who holds more of it. So
/// a newcomer is never refused while another group beside its own holds a place and more than one more than it, nor
/// while its network holds nothing and another holds a place and more than its share, and 256 /64s of one /56 weigh as
/// one party against the rest of the world. A pool whose displaced holdings are only forgotten, or whose holdings are
/// multiplayer links, rooms, large bodies or large answers, takes no turns among such a crowd (`Displacing`).
///
/// A pool may also weigh its parties by what they have used lately (`Weigh`): a weight counts as a holding in every
/// share, though it fills no place and is never taken, so that the heaviest group that gives up a place is the
/// heaviest that holds one.
///
/// The counts of every group are kept as holdings come and go, so that each call costs a few ordered-set steps per
/// level, whatever the pool holds; every call takes one short lock. The orders are trees threaded through the groups
/// and the holdings themselves, so that each group, each party's own holdings and each holding is one block of memory
/// and the orders take none of their own.
class FairShare
{
public:
    using Clock = std::chrono::steady_clock;

    /// The most places that one group of each kind may hold, even while the pool has room, its weights not counted;
    /// 0 is no cap.
    struct Caps
    {
        size_t network = 0;
        size_t address = 0;
        size_t account = 0;
    };

    struct Admission
    {
        enum class Outcome
        {
            Admitted,
            Displaced, // admitted in place of `displaced`, which the caller closes and releases
            Refused,
        };
        Outcome outcome = Outcome::Refused;
        std::uint64_t displaced = 0;
        // Whether the admitted party holds no more than its share at every level, its new holding counted: what
        // its group holds, times the groups present beside it, is no more than what their parent holds.
        bool isWithinShare = false;

        bool Admitted() const { return outcome != Outcome::Refused; }
    };

    /// What displacing a holding does to what it stands for, which decides whether a crowd of more groups than places
    /// may take turns in a full pool.
    enum class Displacing
    {
        // It ends (a connection closed, a try told the server is busy, a reply dropped): a newcomer
        // whose network holds nothing takes the place of a network that holds one when that one holds more than its
        // share, so that such a crowd takes turns, each newcomer ending the newest of their holdings or the idlest
        // (`Turns`).
        EndsIt,
        // It ends a connection in the middle of what it was given the place for: a multiplayer link, which asks for its
        // room or seat once and whose seat is of use only while it lasts, a room whose members are told it broke up,
        // or an API connection's large body as it arrives or its large answer as it goes. Turns would hand the newest
        // place round among a crowd's newcomers, each cut before it is answered or a moment after it sits down, so a
        // newcomer takes a place only from a group that holds more than one more than it, and is otherwise told that
        // the pool is full.
        EndsALink,
        // It is only forgotten, what it stands for staying made (accounts made within an hour): each such turn would
        // let one more be made, so a newcomer takes a place only from a group that holds more than one more than it.
        OnlyForgetsIt,
    };

    /// Which place a newcomer whose network holds nothing takes from a crowd of more networks than places holding one
    /// each, where displacing ends what it stands for (`Displacing::EndsIt`).
    enum class Turns
    {
        // The newest network's: what has been held longest (the try at the head of a line, a device's oldest reply)
        // goes last, and the turns stay among the crowd's newest.
        ToTheNewest,
        // The idlest of the whole pool's, so that every place turns in order and a fresh holding lasts as long as the
        // crowd takes to bring as many newcomers as the pool has places: a connection, which must be read and
        // answered after it is let in, and which its client opens again once it is closed.
        ToTheIdlest,
    };

    explicit FairShare(size_t size);
    FairShare(size_t size, Caps caps, Displacing displacing = Displacing::EndsIt, Turns turns = Turns::ToTheNewest);
    ~FairShare();
    FairShare(const FairShare&) = delete;
    FairShare& operator=(const FairShare&) = delete;

    /// Admits `id` for `party`. A displaced holding is no longer held when this returns; the caller ends what it stood
    /// for. An id that is held already is taken back first.
    Admission Admit(const Party& party, std::uint64_t id, Clock::time_point now);
    /// As `Admit`, but where a full pool would refuse a newcomer whose party holds something itself, it takes the place
    /// of that party's own idlest holding: for a pool where a party's fresh holding is worth more to it than its
    /// stalest (connections), and where that costs nobody else anything.
    Admission AdmitReplacingOwn(const Party& party, std::uint64_t id, Clock::time_point now);
    /// Counts `id` toward its party's groups as a holding, though it takes no place in the pool and is never displaced:
    /// for a pool whose parties are judged by what they have used lately as well as by what they hold. `Release` ends
    /// it; an id that is held already is taken back first.
    void Weigh(const Party& party, std::uint64_t id, Clock::time_point now);
    /// As `Weigh`, the one holding counting `weight` times (at least once), as that many uses would: for a pool that
    /// keeps its parties' uses as counts.
    void Weigh(const Party& party, std::uint64_t id, size_t weight, Clock::time_point now);
    /// The holding whose place a newcomer of `party` would take were the pool full, changing nothing: for a pool whose
    /// owner judges its fullness and whether that holding may go, and releases it before it admits the newcomer.
    std::optional<std::uint64_t> VictimOf(const Party& party) const;
    /// When the holding was admitted or last touched, if it is held.
    std::optional<Clock::time_point> TouchedAt(std::uint64_t id) const;
    /// Marks activity, so that the holding is not the idlest of its party; an id that is not held is ignored.
    void Touch(std::uint64_t id, Clock::time_point now);
    /// Whether the id was held (a displaced id no longer is).
    bool Release(std::uint64_t id);
    /// From now on remembers how long each group that empties had been holding, forgetting what it remembered before:
    /// for a pool whose changes may be taken back (`Restore`).
    void RememberAges();
    /// As `Admit`, a group that has emptied since `RememberAges` coming back as old as it was, not as the newest:
    /// giving back what a change taken back had released leaves the groups that hold alike in the order they had.
    Admission Restore(const Party& party, std::uint64_t id, Clock::time_point now);

    size_t Size() const;
    /// Changes how many places the pool has: for a pool that shares its places with another (`RankedShares`). A pool
    /// made smaller than what it holds takes no places back, and admits nobody without a displacement until it has
    /// room.
    void SetSize(size_t size);
    /// The places held, weights not counted.
    size_t Held() const;
    /// What the group of the given key (any level's `Party::Level::key`) holds, its weights counted.
    size_t HeldBy(const std::string& key) const;

private:
    struct Node;
    struct Leaf;
    struct Group;
    struct Holding
    {
        Leaf* party;
        std::uint64_t id;
        Clock::time_point touched;
        // What a weight counts toward its groups; 0 for a place, which counts one. A weight is never 0 (`Weigh`), so
        // the one field tells both, and a holding stays small enough for the allocator's next smaller block.
        size_t weight;
        // A place's link among its party's places, idlest first.
        boost::intrusive::set_member_hook<boost::intrusive::optimize_size<true>,
                                          boost::intrusive::link_mode<boost::intrusive::normal_link>>
            idle;

        bool IsPlace() const { return weight == 0; }
        size_t Counts() const { return IsPlace() ? 1 : weight; }
    };
    struct PoolOrder;

    Admission AdmitLocked(const Party& party, std::uint64_t id, Clock::time_point now, bool replacingOwn,
                          bool isRestored = false);
    // The place that a newcomer of `party` may take in a full pool, or nullptr.
    const Holding* VictimFor(const Party& party) const;
    void Hold(const Party& party, std::uint64_t id, Clock::time_point now, bool isPlace, size_t weight = 1,
              bool isRestored = false);
    // A new group's or leaf's place among those that hold alike: the newest, or where it is restored, its old one.
    std::uint64_t SerialOf(const std::string& age, bool isRestored);
    bool IsWithinShare(const Party& party) const;
    void Drop(std::unordered_map<std::uint64_t, Holding>::iterator holding);
    // Takes a place out of the orders of idleness, or puts it back, as it comes, goes or is touched.
    void Unlink(Holding& place);
    void Link(Holding& place);
    void Recount(Node& node, std::ptrdiff_t by, std::ptrdiff_t placesBy);
    size_t CapOf(Party::Kind kind) const;
    const Group* Find(const std::string& key) const;

    size_t _Size;
    const Caps _Caps;
    const Displacing _Displacing;
    mutable std::mutex _Mutex;
    std::unique_ptr<Group> _Root;
    // Every place of the pool, idlest first, for a pool whose crowd's turns go to the idlest; none otherwise, so that
    // the other pools' holdings cost no more for it.
    std::unique_ptr<PoolOrder> _Idlest;
    // Every group that holds something, by its key; a party's own holdings hang on a leaf beneath its narrowest level.
    std::unordered_map<std::string, Group> _Nodes;
    std::unordered_map<std::uint64_t, Holding> _Holdings;
    std::uint64_t _NextSerial = 0;
    // The serials of the groups that emptied since `RememberAges`, by their keys, and of the leaves, by their groups'
    // keys after a character that begins no key.
    std::unordered_map<std::string, std::uint64_t> _Ages;
    bool _IsRememberingAges = false;
};

} // namespace server
