#include "server/core/FairShare.h"

#include <boost/intrusive/set.hpp>

#include <algorithm>
#include <tuple>

namespace server
{

namespace bi = boost::intrusive;

namespace
{

using RankHook = bi::set_base_hook<bi::optimize_size<true>, bi::link_mode<bi::normal_link>>;

} // namespace

// A group at one level, or a party's own leaf beneath its narrowest level, as one of its parent's children, linked
// among them by its base hook. Its rank there is changed only while it is out of them.
struct FairShare::Node : RankHook
{
    Group* parent = nullptr;
    std::uint64_t serial = 0;
    // What it holds, its weights counted, by which it is judged; and the places among it, which may be taken.
    size_t held = 0;
    size_t places = 0;

    // Whether it is a party's own leaf rather than a group: told by its parent, so that a group, which every level of
    // every party brings, keeps to the allocator's next smaller block.
    bool IsLeaf() const;

    // Those that hold only weights come before those that hold a place, so that the heaviest that may give one up is
    // found at once; then the lighter before the heavier, the older before the newer.
    struct ByRank
    {
        bool operator()(const Node& left, const Node& right) const
        {
            return std::tuple(left.places != 0, left.held, left.serial) <
                   std::tuple(right.places != 0, right.held, right.serial);
        }
    };
};

// A party's own holdings.
struct FairShare::Leaf : Node
{
    struct ByIdleness
    {
        bool operator()(const Holding& left, const Holding& right) const
        {
            return std::tie(left.touched, left.id) < std::tie(right.touched, right.id);
        }
    };

    // Its places, idlest first.
    bi::set<Holding, bi::member_hook<Holding, decltype(Holding::idle), &Holding::idle>, bi::compare<ByIdleness>,
            bi::constant_time_size<false>>
        holdings;
};

// All the pool's places, idlest first: a link for each, made as it comes and let go of as it goes, and moved without
// being made again as it is touched.
struct FairShare::PoolOrder
{
    struct Place : RankHook
    {
        const Holding* holding = nullptr;
    };
    struct ByIdleness
    {
        bool operator()(const Place& left, const Place& right) const
        {
            return Leaf::ByIdleness()(*left.holding, *right.holding);
        }
    };

    std::unordered_map<std::uint64_t, Place> places;
    // Declared after the links, so that it is gone before them.
    bi::set<Place, bi::base_hook<RankHook>, bi::compare<ByIdleness>, bi::constant_time_size<false>> order;
};

// A group at one level, found by its key in `_Nodes`, or the root.
struct FairShare::Group : Node
{
    // Its key in `_Nodes`; none for the root.
    const std::string* key = nullptr;
    // The groups within this one, lightest first (see `ByRank`), the party's own leaf among them.
    bi::set<Node, bi::base_hook<RankHook>, bi::compare<ByRank>> children;
    // The party's own leaf, when this is a party's narrowest level and it holds something itself.
    std::unique_ptr<Leaf> self;
};

bool FairShare::Node::IsLeaf() const
{
    return parent != nullptr && parent->self.get() == this;
}

FairShare::FairShare(size_t size) : FairShare(size, Caps{}) {}

FairShare::FairShare(size_t size, Caps caps, Displacing displacing, Turns turns)
    : _Size(size), _Caps(caps), _Displacing(displacing), _Root(std::make_unique<Group>()),
      _Idlest(turns == Turns::ToTheIdlest && displacing == Displacing::EndsIt ? std::make_unique<PoolOrder>() : nullptr)
{
}

FairShare::~FairShare() = default;

FairShare::Admission FairShare::Admit(const Party& party, std::uint64_t id, Clock::time_point now)
{
    std::lock_guard lock(_Mutex);
    return AdmitLocked(party, id, now, false);
}

FairShare::Admission FairShare::AdmitReplacingOwn(const Party& party, std::uint64_t id, Clock::time_point now)
{
    std::lock_guard lock(_Mutex);
    return AdmitLocked(party, id, now, true);
}

FairShare::Admission FairShare::Restore(const Party& party, std::uint64_t id, Clock::time_point now)
{
    std::lock_guard lock(_Mutex);
    return AdmitLocked(party, id, now, false, true);
}

void FairShare::RememberAges()
{
    std::lock_guard lock(_Mutex);
    _Ages.clear();
    _IsRememberingAges = true;
}

FairShare::Admission FairShare::AdmitLocked(const Party& party, std::uint64_t id, Clock::time_point now,
                                            bool replacingOwn, bool isRestored)
{
    if (const auto held = _Holdings.find(id); held != _Holdings.end())
        Drop(held);
    // A cap bounds the places that a group takes, not what it weighs.
    for (const Party::Level& level : party.Levels())
    {
        const size_t cap = CapOf(level.kind);
        const Group* group = cap != 0 ? Find(level.key) : nullptr;
        if (group != nullptr && group->places >= cap)
            return {};
    }
    if (_Root->places < _Size)
    {
        Hold(party, id, now, true, 1, isRestored);
        return {Admission::Outcome::Admitted, 0, IsWithinShare(party)};
    }
    const Holding* victim = VictimFor(party);
    if (victim == nullptr && replacingOwn)
        if (const Group* own = Find(party.Key()); own != nullptr && own->self && !own->self->holdings.empty())
            victim = &*own->self->holdings.begin();
    if (victim == nullptr)
        return {};
    // Held before the victim is dropped, so that a group that keeps holding through the swap (the victim's and the
    // newcomer's common one) never empties, and keeps its age among the groups that hold alike.
    const std::uint64_t displaced = victim->id;
    Hold(party, id, now, true, 1, isRestored);
    Drop(_Holdings.find(displaced));
    return {Admission::Outcome::Displaced, displaced, IsWithinShare(party)};
}

bool FairShare::IsWithinShare(const Party& party) const
{
    const Group* at = _Root.get();
    for (const Party::Level& level : party.Levels())
    {
        const Group* mine = Find(level.key);
        if (mine->held * at->children.size() > at->held)
            return false;
        at = mine;
    }
    return at->self->held * at->children.size() <= at->held;
}

void FairShare::Weigh(const Party& party, std::uint64_t id, Clock::time_point now)
{
    Weigh(party, id, 1, now);
}

void FairShare::Weigh(const Party& party, std::uint64_t id, size_t weight, Clock::time_point now)
{
    std::lock_guard lock(_Mutex);
    if (const auto held = _Holdings.find(id); held != _Holdings.end())
        Drop(held);
    Hold(party, id, now, false, std::max<size_t>(weight, 1));
}

namespace
{

// The heaviest of the groups, lightest first, that holds a place and is not `except`.
template <class Ranks, class Node>
const Node* HeaviestWithAPlace(const Ranks& children, const Node* except)
{
    auto child = children.rbegin();
    if (child != children.rend() && &*child == except)
        ++child;
    return child != children.rend() && child->places != 0 ? &*child : nullptr;
}

} // namespace

std::optional<std::uint64_t> FairShare::VictimOf(const Party& party) const
{
    std::lock_guard lock(_Mutex);
    if (const Holding* victim = VictimFor(party))
        return victim->id;
    return std::nullopt;
}

const FairShare::Holding* FairShare::VictimFor(const Party& party) const
{
    const std::vector<Party::Level>& levels = party.Levels();
    const Group* at = _Root.get();
    for (size_t depth = 0; depth <= levels.size(); ++depth)
    {
        // The newcomer's group within `at`: a group of its next level, or below its narrowest its own leaf.
        const Node* mine = nullptr;
        if (depth < levels.size())
            mine = Find(levels[depth].key);
        else
            mine = at->self.get();
        const size_t own = mine ? mine->held : 0;
        const size_t groups = at->children.size() + (mine ? 0 : 1);
        const Node* heaviest = HeaviestWithAPlace(at->children, mine);
        // Under its share (what `at` holds over the groups in it), against a group that holds more than one more: a
        // swap between two groups that differ by one would only turn them round. Where displacing ends a holding, a
        // newcomer whose network holds nothing takes the place of a network that holds one as well when that one
        // holds more than its share, as each does when there are more networks than places: otherwise a crowd of as
        // many networks as places, each holding one, would hold the pool for ever against every newcomer. Among those
        // that hold alike the newest gives its place up, so that what has been held longest (a seat, the try at the
        // head of a line) is the last to go, and the turns among such a crowd stay among its newest. Within a network
        // that holds its one place its members take no such turns: they would only end one another's holdings, and
        // their network's share is what strangers are owed.
        const bool takesTurns = depth == 0 && own == 0 && _Displacing == Displacing::EndsIt && heaviest &&
                                heaviest->held * groups > at->held;
        if (heaviest && own * groups < at->held && (heaviest->held > own + 1 || takesTurns))
        {
            // A turn where every network with a place holds that one alone (the heaviest holds one, the newcomer's
            // none), so any network's place is as good as the newest's: where the pool keeps its idlest, that one
            // goes, and every place turns in order.
            if (_Idlest && heaviest->held <= own + 1)
                return _Idlest->order.begin()->holding;
            while (!heaviest->IsLeaf())
                heaviest = HeaviestWithAPlace(static_cast<const Group*>(heaviest)->children,
                                              static_cast<const Node*>(nullptr));
            return &*static_cast<const Leaf*>(heaviest)->holdings.begin();
        }
        // At its share here: judged among its own group's members, whose total does not change by a swap within it.
        if (mine == nullptr || mine->IsLeaf())
            return nullptr;
        at = static_cast<const Group*>(mine);
    }
    return nullptr;
}

std::uint64_t FairShare::SerialOf(const std::string& age, bool isRestored)
{
    if (isRestored)
        if (const auto remembered = _Ages.find(age); remembered != _Ages.end())
            return remembered->second;
    return _NextSerial++;
}

namespace
{

// Where a party's leaf remembers its age: its group's key after a character that begins no key.
std::string LeafAgeOf(const std::string* groupKey)
{
    return std::string(1, '\0') + (groupKey ? *groupKey : std::string());
}

} // namespace

void FairShare::Hold(const Party& party, std::uint64_t id, Clock::time_point now, bool isPlace, size_t weight,
                     bool isRestored)
{
    Group* parent = _Root.get();
    for (const Party::Level& level : party.Levels())
    {
        const auto [slot, isNew] = _Nodes.try_emplace(level.key);
        Group& group = slot->second;
        if (isNew)
        {
            group.parent = parent;
            group.key = &slot->first;
            group.serial = SerialOf(level.key, isRestored);
            parent->children.insert(group);
        }
        parent = &group;
    }
    if (!parent->self)
    {
        parent->self = std::make_unique<Leaf>();
        parent->self->parent = parent;
        parent->self->serial = SerialOf(LeafAgeOf(parent->key), isRestored);
        parent->children.insert(*parent->self);
    }
    Leaf& leaf = *parent->self;
    Holding& holding = _Holdings.try_emplace(id).first->second;
    holding.party = &leaf;
    holding.id = id;
    holding.touched = now;
    holding.weight = isPlace ? 0 : weight;
    if (isPlace)
    {
        if (_Idlest)
            _Idlest->places.try_emplace(id).first->second.holding = &holding;
        Link(holding);
    }
    Recount(leaf, static_cast<std::ptrdiff_t>(weight), isPlace ? 1 : 0);
}

void FairShare::Drop(std::unordered_map<std::uint64_t, Holding>::iterator holding)
{
    Leaf& leaf = *holding->second.party;
    const bool isPlace = holding->second.IsPlace();
    const auto weight = static_cast<std::ptrdiff_t>(holding->second.Counts());
    if (isPlace)
    {
        Unlink(holding->second);
        if (_Idlest)
            _Idlest->places.erase(holding->first);
    }
    _Holdings.erase(holding);
    Recount(leaf, -weight, isPlace ? -1 : 0);
}

void FairShare::Recount(Node& node, std::ptrdiff_t by, std::ptrdiff_t placesBy)
{
    Node* at = &node;
    while (at->parent != nullptr)
    {
        Group* parent = at->parent;
        parent->children.erase(parent->children.iterator_to(*at));
        at->held += by;
        at->places += placesBy;
        if (at->held != 0)
            parent->children.insert(*at);
        else
        {
            // The first age of the group is what a change taken back gives back.
            if (_IsRememberingAges)
                _Ages.try_emplace(at->IsLeaf() ? LeafAgeOf(parent->key) : *static_cast<Group*>(at)->key, at->serial);
            if (at->IsLeaf())
                parent->self.reset();
            else
                _Nodes.erase(_Nodes.find(*static_cast<Group*>(at)->key));
        }
        at = parent;
    }
    at->held += by;
    at->places += placesBy;
}

std::optional<FairShare::Clock::time_point> FairShare::TouchedAt(std::uint64_t id) const
{
    std::lock_guard lock(_Mutex);
    const auto held = _Holdings.find(id);
    if (held == _Holdings.end())
        return std::nullopt;
    return held->second.touched;
}

void FairShare::Touch(std::uint64_t id, Clock::time_point now)
{
    std::lock_guard lock(_Mutex);
    const auto held = _Holdings.find(id);
    if (held == _Holdings.end() || !held->second.IsPlace())
        return;
    Unlink(held->second);
    held->second.touched = now;
    Link(held->second);
}

void FairShare::Unlink(Holding& place)
{
    place.party->holdings.erase(place.party->holdings.iterator_to(place));
    if (_Idlest)
        _Idlest->order.erase(_Idlest->order.iterator_to(_Idlest->places.find(place.id)->second));
}

void FairShare::Link(Holding& place)
{
    place.party->holdings.insert(place);
    if (_Idlest)
        _Idlest->order.insert(_Idlest->places.find(place.id)->second);
}

bool FairShare::Release(std::uint64_t id)
{
    std::lock_guard lock(_Mutex);
    const auto held = _Holdings.find(id);
    if (held == _Holdings.end())
        return false;
    Drop(held);
    return true;
}

size_t FairShare::Size() const
{
    std::lock_guard lock(_Mutex);
    return _Size;
}

void FairShare::SetSize(size_t size)
{
    std::lock_guard lock(_Mutex);
    _Size = size;
}

size_t FairShare::Held() const
{
    std::lock_guard lock(_Mutex);
    return _Root->places;
}

size_t FairShare::HeldBy(const std::string& key) const
{
    std::lock_guard lock(_Mutex);
    const Group* found = Find(key);
    return found == nullptr ? 0 : found->held;
}

const FairShare::Group* FairShare::Find(const std::string& key) const
{
    const auto found = _Nodes.find(key);
    return found == _Nodes.end() ? nullptr : &found->second;
}

size_t FairShare::CapOf(Party::Kind kind) const
{
    switch (kind)
    {
    case Party::Kind::Network: return _Caps.network;
    case Party::Kind::Address: return _Caps.address;
    case Party::Kind::Account: return _Caps.account;
    }
    return 0;
}

} // namespace server
