#include "server/core/FairQueue.h"

#include <boost/container/deque.hpp>
#include <boost/intrusive/set.hpp>

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>

namespace server
{

namespace bi = boost::intrusive;

namespace
{

using ReadyHook = bi::set_base_hook<bi::optimize_size<true>, bi::link_mode<bi::normal_link>>;

// Nodes forgotten and kept for the next to come, of each kind: the network threads post a step of some party that has
// nothing else waiting for nearly every one they run, so that taking a node from the heap and giving it back again,
// under the queue's lock, would be most of what the lock is held for.
constexpr size_t MostSpareNodes = 64;
// And places of jobs posted without the lock: a thread that takes the lock puts all those posted meanwhile in their
// lines, which under a storm is a few for each thread that posts.
constexpr size_t MostSparePosted = 16;

} // namespace

// A group at one level, or a party's own leaf beneath its narrowest level; linked among its parent's groups with jobs
// waiting by its base hook, its rank there changed only while it is out of them.
struct FairQueue::Node : ReadyHook
{
    struct ByRank
    {
        bool operator()(const Node& left, const Node& right) const
        {
            return std::tie(left.running, left.servedAt, left.serial) <
                   std::tie(right.running, right.servedAt, right.serial);
        }
    };

    Node* parent = nullptr;
    // A group's key, which its place in `_Nodes` views, and its hash.
    std::string key;
    std::size_t hash = 0;
    std::uint64_t serial = 0;
    bool leaf = false;
    size_t running = 0;
    size_t waiting = 0;
    // The turn at which it was last served, or at which it came: one new to the line waits its turn behind those that
    // were waiting before it, as one just served does. Counted from its coming rather than as never served, so that a
    // steady stream of newcomers cannot keep a group waiting for ever whose next job came while its last still ran.
    std::uint64_t servedAt = 0;
    // The groups within this one that have jobs waiting, the next to be served first.
    bi::set<Node, bi::base_hook<ReadyHook>, bi::compare<ByRank>, bi::constant_time_size<false>> ready;
    // A leaf's jobs, in the order they came; a line that takes no room until a job comes, since a group has none.
    boost::container::deque<std::function<void()>> jobs;
    // The party's own leaf, beneath its narrowest level.
    std::unique_ptr<Node> self;
    // A leaf's jobs finished without the lock that its counts do not show yet, and the next leaf with such jobs while
    // it has any.
    std::atomic<size_t> unfinished = 0;
    Node* nextFinished = nullptr;

    // Made anew for another group or party, as one forgotten is, coming at `turn`; what it holds (its key's and its
    // jobs' room) stays.
    void Renew(Node* parentNode, std::uint64_t serialNumber, bool isLeaf, std::uint64_t turn)
    {
        parent = parentNode;
        serial = serialNumber;
        leaf = isLeaf;
        servedAt = turn;
    }
};

// A job posted to a queue served by the caller's threads, waiting to be put in its party's line.
struct FairQueue::Posted
{
    int rank = 0;
    // The party's keys, widest first, in the room of those of a party posted before: the first `levels` of them, each
    // hashed by the thread that posts it, before the lock.
    std::vector<std::string> keys;
    std::vector<Key> hashed;
    size_t levels = 0;
    std::function<void()> job;
    Posted* next = nullptr;
};

FairQueue::FairQueue(int workerCount)
{
    for (std::unique_ptr<Node>& root : _Roots)
        root = std::make_unique<Node>();
    for (int i = 0; i < workerCount; ++i)
        _Workers.emplace_back([this] { Work(); });
}

FairQueue::~FairQueue()
{
    Join();
    for (Posted* posted = _Inbox.exchange(nullptr); posted;)
        delete std::exchange(posted, posted->next);
}

FairQueue::Node& FairQueue::GroupFor(const Key& key, Node& parent)
{
    if (const auto found = _Nodes.find(key); found != _Nodes.end())
        return *found->second;
    // Its place views its own key, which stays where it is while the node is in `_Nodes`.
    if (_SpareGroups.empty())
    {
        auto node = std::make_unique<Node>();
        Node& made = *node;
        made.key = key.text;
        made.hash = key.hash;
        made.Renew(&parent, _NextSerial++, false, _Turn);
        _Nodes.emplace(Key{made.key, made.hash}, std::move(node));
        return made;
    }
    auto spare = std::move(_SpareGroups.back());
    _SpareGroups.pop_back();
    Node& made = *spare.mapped();
    made.key = key.text;
    made.hash = key.hash;
    made.Renew(&parent, _NextSerial++, false, _Turn);
    spare.key() = Key{made.key, made.hash};
    _Nodes.insert(std::move(spare));
    return made;
}

std::unique_lock<std::mutex> FairQueue::Lock() const
{
    std::unique_lock lock(_Mutex);
    ++_LockTakings;
    return lock;
}

void FairQueue::Join()
{
    {
        const auto lock = Lock();
        _IsJoining = true;
    }
    _Posted.notify_all();
    for (std::thread& worker : _Workers)
        if (worker.joinable())
            worker.join();
}

size_t FairQueue::Waiting() const
{
    return _Waiting;
}

std::uint64_t FairQueue::LockTakings() const
{
    const std::lock_guard lock(_Mutex);
    return _LockTakings;
}

template <class Change>
void FairQueue::Update(Node& node, Change change)
{
    Node* parent = node.parent;
    if (parent && node.waiting != 0)
        parent->ready.erase(parent->ready.iterator_to(node));
    change(node);
    if (!parent)
        return;
    if (node.waiting != 0)
        parent->ready.insert(node);
    else if (node.running == 0)
    {
        if (node.leaf)
        {
            if (_SpareLeaves.size() < MostSpareNodes)
                _SpareLeaves.push_back(std::move(parent->self));
            parent->self.reset();
        }
        else if (auto forgotten = _Nodes.extract(Key{node.key, node.hash}); _SpareGroups.size() < MostSpareNodes)
            _SpareGroups.push_back(std::move(forgotten));
    }
}

// The spares are taken by any thread that posts, and given back by the lock's takers, under a hold of their own that
// lasts a move of a pointer or a few: too short to be worth sleeping on.
void FairQueue::HoldSpares()
{
    while (_SparesHeld.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

void FairQueue::LetSparesGo()
{
    _SparesHeld.clear(std::memory_order_release);
}

// A group's key within a rank above the lowest begins with a character that begins no party's key, so that the same
// party's groups of two ranks never share one.
std::string FairQueue::RankedKey(std::string_view key, int rank)
{
    std::string ranked;
    if (rank > 0)
        ranked += static_cast<char>(rank);
    ranked += key;
    return ranked;
}

bool FairQueue::IsAnyWaitingLocked() const
{
    return std::ranges::any_of(_Roots, [](const std::unique_ptr<Node>& root) { return root->waiting != 0; });
}

void FairQueue::Post(const Party& party, std::function<void()> job, int rank)
{
    rank = std::clamp(rank, 0, Ranks - 1);
    if (_Workers.empty())
    {
        // Left for the next taker of the lock to put in its line before it chooses, so that what it chooses is the
        // same; counted as waiting once it is linked, so that a thread that finds it counted finds it there.
        std::unique_ptr<Posted> posted;
        HoldSpares();
        if (!_SparePosted.empty())
        {
            posted = std::move(_SparePosted.back());
            _SparePosted.pop_back();
        }
        LetSparesGo();
        if (!posted)
            posted = std::make_unique<Posted>();
        const auto& levels = party.Levels();
        if (posted->keys.size() < levels.size())
            posted->keys.resize(levels.size());
        if (posted->hashed.size() < levels.size())
            posted->hashed.resize(levels.size());
        for (size_t n = 0; n < levels.size(); ++n)
        {
            if (rank == 0)
                posted->keys[n] = levels[n].key;
            else
                posted->keys[n] = RankedKey(levels[n].key, rank);
            posted->hashed[n] = Key::Of(posted->keys[n]);
        }
        posted->levels = levels.size();
        posted->rank = rank;
        posted->job = std::move(job);
        posted->next = _Inbox.load();
        while (!_Inbox.compare_exchange_weak(posted->next, posted.get()))
        {
        }
        posted.release();
        ++_Waiting;
        return;
    }
    // A ranked party's keys are its own, made here; the lowest rank's are the party's.
    std::vector<std::string> ranked;
    std::vector<Key> keys;
    keys.reserve(party.Levels().size());
    ranked.reserve(rank == 0 ? 0 : party.Levels().size());
    for (const Party::Level& level : party.Levels())
        keys.push_back(
            Key::Of(rank == 0 ? std::string_view(level.key) : ranked.emplace_back(RankedKey(level.key, rank))));
    {
        const auto lock = Lock();
        CatchUpLocked();
        PostLocked(keys, std::move(job), rank);
        ++_Waiting;
    }
    _Posted.notify_one();
}

void FairQueue::PostLocked(std::span<const Key> keys, std::function<void()> job, int rank)
{
    Node* parent = _Roots[static_cast<size_t>(rank)].get();
    for (const Key& key : keys)
        parent = &GroupFor(key, *parent);
    if (!parent->self)
    {
        if (_SpareLeaves.empty())
            parent->self = std::make_unique<Node>();
        else
        {
            parent->self = std::move(_SpareLeaves.back());
            _SpareLeaves.pop_back();
        }
        parent->self->Renew(parent, _NextSerial++, true, _Turn);
    }
    Node* leaf = parent->self.get();
    leaf->jobs.push_back(std::move(job));
    for (Node* at = leaf; at; at = at->parent)
        Update(*at, [](Node& node) { ++node.waiting; });
}

// The highest rank's next job, before any of a rank below.
std::pair<FairQueue::Node*, std::function<void()>> FairQueue::TakeLocked()
{
    Node* leaf = _Roots.front().get();
    for (const std::unique_ptr<Node>& root : _Roots)
        if (root->waiting != 0)
            leaf = root.get();
    while (!leaf->leaf)
        leaf = &*leaf->ready.begin();
    std::function<void()> job = std::move(leaf->jobs.front());
    leaf->jobs.pop_front();
    const std::uint64_t turn = ++_Turn;
    for (Node* at = leaf; at; at = at->parent)
        Update(*at, [turn](Node& node) {
            --node.waiting;
            ++node.running;
            node.servedAt = turn;
        });
    --_Waiting;
    return {leaf, std::move(job)};
}

void FairQueue::FinishLocked(Node* leaf, size_t count)
{
    for (Node* at = leaf; at;)
    {
        // A node that has nothing left is forgotten by its update, so its parent is taken first.
        Node* parent = at->parent;
        Update(*at, [count](Node& node) { node.running -= count; });
        at = parent;
    }
}

// A leaf is linked once, by the job that finds none of its jobs waiting to be counted done, and stays while any does:
// those are still counted running, so the leaf is not forgotten before they are counted.
void FairQueue::FinishLater(Node* leaf)
{
    if (leaf->unfinished.fetch_add(1) != 0)
        return;
    leaf->nextFinished = _Finished.load();
    while (!_Finished.compare_exchange_weak(leaf->nextFinished, leaf))
    {
    }
}

void FairQueue::CatchUpLocked()
{
    for (Node* at = _Finished.exchange(nullptr); at;)
    {
        // Once its count is taken the leaf may be linked again, and once counted done it may be forgotten.
        Node* next = at->nextFinished;
        FinishLocked(at, at->unfinished.exchange(0));
        at = next;
    }
    // The newest was linked first.
    Posted* newestFirst = _Inbox.exchange(nullptr);
    Posted* oldestFirst = nullptr;
    while (newestFirst)
    {
        Posted* next = newestFirst->next;
        newestFirst->next = oldestFirst;
        oldestFirst = newestFirst;
        newestFirst = next;
    }
    for (Posted* posted = oldestFirst; posted; posted = posted->next)
    {
        PostLocked(std::span<const Key>(posted->hashed).first(posted->levels), std::move(posted->job), posted->rank);
        posted->job = nullptr;
    }
    HoldSpares();
    while (oldestFirst && _SparePosted.size() < MostSparePosted)
        _SparePosted.emplace_back(std::exchange(oldestFirst, oldestFirst->next));
    LetSparesGo();
    while (oldestFirst)
        delete std::exchange(oldestFirst, oldestFirst->next);
}

void FairQueue::Work()
{
    auto lock = Lock();
    for (;;)
    {
        _Posted.wait(lock, [this] { return IsAnyWaitingLocked() || _IsJoining; });
        if (!IsAnyWaitingLocked())
            return;
        CatchUpLocked();
        auto [leaf, job] = TakeLocked();
        lock.unlock();
        job();
        // The job's captures go before the counts do, on this thread.
        job = nullptr;
        lock.lock();
        ++_LockTakings;
        FinishLocked(leaf);
    }
}

bool FairQueue::RunNext()
{
    // A thread that looks in every line for work takes no lock for an empty one.
    if (_Waiting == 0)
        return false;
    auto lock = Lock();
    CatchUpLocked();
    if (!IsAnyWaitingLocked())
        return false;
    auto [leaf, job] = TakeLocked();
    lock.unlock();
    // A job that throws is done all the same.
    struct Finish
    {
        FairQueue& queue;
        Node* leaf;
        std::function<void()>& job;
        ~Finish()
        {
            job = nullptr;
            queue.FinishLater(leaf);
        }
    } finish{*this, leaf, job};
    job();
    return true;
}

} // namespace server
