#include "server/core/FairShare.h"

#include <algorithm>
#include <tuple>

namespace server
{

// A group at one level, or a party's own leaf beneath its narrowest level, which holds its holdings.
struct FairShare::Node
{
    // Groups that hold only weights come before those that hold a place, so that the heaviest that may give one up
    // is found at once.
    struct Rank
    {
        bool hasPlace;
        size_t held;
        std::uint64_t serial;
        Node* node;

        bool operator<(const Rank& other) const
        {
            return std::tie(hasPlace, held, serial) < std::tie(other.hasPlace, other.held, other.serial);
        }
    };

    Node* parent = nullptr;
    std::string key;
    Party::Kind kind = Party::Kind::Network;
    std::uint64_t serial = 0;
    bool leaf = false;
    // What the group holds, its weights counted, by which it is judged; and the places among it, which may be taken.
    size_t held = 0;
    size_t places = 0;
    // The groups within this one, lightest first (see `Rank`), the party's own leaf among them.
    std::set<Rank> children;
    // A leaf's places, idlest first.
    std::set<std::pair<Clock::time_point, std::uint64_t>> holdings;
    // The party's own leaf, when this is a party's narrowest level and it holds something itself.
    std::unique_ptr<Node> self;

    Rank RankOf() const { return {places != 0, held, serial, const_cast<Node*>(this)}; }
};

FairShare::FairShare(size_t size) : FairShare(size, Caps{}) {}

FairShare::FairShare(size_t size, Caps caps) : _Size(size), _Caps(caps), _Root(std::make_unique<Node>()) {}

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

FairShare::Admission FairShare::AdmitLocked(const Party& party, std::uint64_t id, Clock::time_point now,
                                            bool replacingOwn)
{
    if (const auto held = _Holdings.find(id); held != _Holdings.end())
        Drop(held);
    for (const Party::Level& level : party.Levels())
    {
        const size_t cap = CapOf(level.kind);
        const auto group = _Nodes.find(level.key);
        if (cap != 0 && group != _Nodes.end() && group->second->held >= cap)
            return {};
    }
    if (_Root->places < _Size)
    {
        Hold(party, id, now, true);
        return {Admission::Outcome::Admitted, 0, IsWithinShare(party)};
    }
    const auto* victim = VictimFor(party);
    if (victim == nullptr && replacingOwn)
        if (const auto own = _Nodes.find(party.Key()); own != _Nodes.end() && own->second->self)
            victim = &*own->second->self->holdings.begin();
    if (victim == nullptr)
        return {};
    const std::uint64_t displaced = victim->second;
    Drop(_Holdings.find(displaced));
    Hold(party, id, now, true);
    return {Admission::Outcome::Displaced, displaced, IsWithinShare(party)};
}

bool FairShare::IsWithinShare(const Party& party) const
{
    const Node* at = _Root.get();
    for (const Party::Level& level : party.Levels())
    {
        const Node* mine = _Nodes.at(level.key).get();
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
Node* HeaviestWithAPlace(const Ranks& children, const Node* except)
{
    auto child = children.rbegin();
    if (child != children.rend() && child->node == except)
        ++child;
    return child != children.rend() && child->hasPlace ? child->node : nullptr;
}

} // namespace

const std::pair<FairShare::Clock::time_point, std::uint64_t>* FairShare::VictimFor(const Party& party) const
{
    const std::vector<Party::Level>& levels = party.Levels();
    const Node* at = _Root.get();
    for (size_t depth = 0; depth <= levels.size(); ++depth)
    {
        // The newcomer's group within `at`: a group of its next level, or below its narrowest its own leaf.
        const Node* mine = nullptr;
        if (depth < levels.size())
        {
            const auto found = _Nodes.find(levels[depth].key);
            mine = found == _Nodes.end() ? nullptr : found->second.get();
        }
        else
            mine = at->self.get();
        const size_t own = mine ? mine->held : 0;
        const size_t groups = at->children.size() + (mine ? 0 : 1);
        const Node* heaviest = HeaviestWithAPlace(at->children, mine);
        // Under its share (what `at` holds over the groups in it), against a group that holds more than one more: a
        // swap between two groups that differ by one would only turn them round.
        if (heaviest && own * groups < at->held && heaviest->held > own + 1)
        {
            while (!heaviest->leaf)
                heaviest = HeaviestWithAPlace(heaviest->children, static_cast<const Node*>(nullptr));
            return &*heaviest->holdings.begin();
        }
        // At its share here: judged among its own group's members, whose total does not change by a swap within it.
        if (mine == nullptr || mine->leaf)
            return nullptr;
        at = mine;
    }
    return nullptr;
}

void FairShare::Hold(const Party& party, std::uint64_t id, Clock::time_point now, bool isPlace, size_t weight)
{
    Node* parent = _Root.get();
    for (const Party::Level& level : party.Levels())
    {
        std::unique_ptr<Node>& slot = _Nodes[level.key];
        if (!slot)
        {
            slot = std::make_unique<Node>();
            slot->parent = parent;
            slot->key = level.key;
            slot->kind = level.kind;
            slot->serial = _NextSerial++;
            parent->children.insert(slot->RankOf());
        }
        parent = slot.get();
    }
    if (!parent->self)
    {
        parent->self = std::make_unique<Node>();
        parent->self->parent = parent;
        parent->self->leaf = true;
        parent->self->serial = _NextSerial++;
        parent->children.insert(parent->self->RankOf());
    }
    Node& leaf = *parent->self;
    if (isPlace)
        leaf.holdings.insert({now, id});
    _Holdings[id] = {&leaf, now, isPlace, weight};
    Recount(leaf, static_cast<std::ptrdiff_t>(weight), isPlace ? 1 : 0);
}

void FairShare::Drop(std::unordered_map<std::uint64_t, Holding>::iterator holding)
{
    Node& leaf = *holding->second.party;
    const bool isPlace = holding->second.isPlace;
    const auto weight = static_cast<std::ptrdiff_t>(holding->second.weight);
    if (isPlace)
        leaf.holdings.erase({holding->second.touched, holding->first});
    _Holdings.erase(holding);
    Recount(leaf, -weight, isPlace ? -1 : 0);
}

void FairShare::Recount(Node& node, std::ptrdiff_t by, std::ptrdiff_t placesBy)
{
    Node* at = &node;
    while (at->parent != nullptr)
    {
        Node* parent = at->parent;
        parent->children.erase(at->RankOf());
        at->held += by;
        at->places += placesBy;
        if (at->held != 0)
            parent->children.insert(at->RankOf());
        else if (at->leaf)
            parent->self.reset();
        else
            _Nodes.erase(_Nodes.find(at->key));
        at = parent;
    }
    at->held += by;
    at->places += placesBy;
}

void FairShare::Touch(std::uint64_t id, Clock::time_point now)
{
    std::lock_guard lock(_Mutex);
    const auto held = _Holdings.find(id);
    if (held == _Holdings.end() || !held->second.isPlace)
        return;
    Node& leaf = *held->second.party;
    leaf.holdings.erase({held->second.touched, id});
    held->second.touched = now;
    leaf.holdings.insert({now, id});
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

size_t FairShare::Held() const
{
    std::lock_guard lock(_Mutex);
    return _Root->places;
}

size_t FairShare::HeldBy(const std::string& key) const
{
    std::lock_guard lock(_Mutex);
    const auto found = _Nodes.find(key);
    return found == _Nodes.end() ? 0 : found->second->held;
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
