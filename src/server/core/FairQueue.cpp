#include "server/core/FairQueue.h"

#include <tuple>

namespace server
{

struct FairQueue::Node
{
    struct Rank
    {
        size_t running;
        std::uint64_t servedAt;
        std::uint64_t serial;
        Node* node;

        bool operator<(const Rank& other) const
        {
            return std::tie(running, servedAt, serial) < std::tie(other.running, other.servedAt, other.serial);
        }
    };

    Node* parent = nullptr;
    std::string key;
    std::uint64_t serial = 0;
    bool leaf = false;
    size_t running = 0;
    size_t waiting = 0;
    std::uint64_t servedAt = 0;
    // The groups within this one that have jobs waiting, the next to be served first.
    std::set<Rank> ready;
    // A leaf's jobs, in the order they came.
    std::deque<std::function<void()>> jobs;
    // The party's own leaf, beneath its narrowest level.
    std::unique_ptr<Node> self;

    Rank RankOf() { return {running, servedAt, serial, this}; }
};

FairQueue::FairQueue(int workerCount) : _Root(std::make_unique<Node>())
{
    for (int i = 0; i < workerCount; ++i)
        _Workers.emplace_back([this] { Work(); });
}

FairQueue::~FairQueue()
{
    Join();
}

void FairQueue::Join()
{
    {
        std::lock_guard lock(_Mutex);
        _IsJoining = true;
    }
    _Posted.notify_all();
    for (std::thread& worker : _Workers)
        if (worker.joinable())
            worker.join();
}

size_t FairQueue::Waiting() const
{
    const std::lock_guard lock(_Mutex);
    return _Root->waiting;
}

template <class Change>
void FairQueue::Update(Node& node, Change change)
{
    Node* parent = node.parent;
    if (parent && node.waiting != 0)
        parent->ready.erase(node.RankOf());
    change(node);
    if (!parent)
        return;
    if (node.waiting != 0)
        parent->ready.insert(node.RankOf());
    else if (node.running == 0)
    {
        if (node.leaf)
            parent->self.reset();
        else
            _Nodes.erase(_Nodes.find(node.key));
    }
}

void FairQueue::Post(const Party& party, std::function<void()> job)
{
    {
        std::lock_guard lock(_Mutex);
        Node* parent = _Root.get();
        for (const Party::Level& level : party.Levels())
        {
            std::unique_ptr<Node>& slot = _Nodes[level.key];
            if (!slot)
            {
                slot = std::make_unique<Node>();
                slot->parent = parent;
                slot->key = level.key;
                slot->serial = _NextSerial++;
            }
            parent = slot.get();
        }
        if (!parent->self)
        {
            parent->self = std::make_unique<Node>();
            parent->self->parent = parent;
            parent->self->leaf = true;
            parent->self->serial = _NextSerial++;
        }
        Node* leaf = parent->self.get();
        leaf->jobs.push_back(std::move(job));
        for (Node* at = leaf; at; at = at->parent)
            Update(*at, [](Node& node) { ++node.waiting; });
    }
    _Posted.notify_one();
}

std::pair<FairQueue::Node*, std::function<void()>> FairQueue::TakeLocked()
{
    Node* leaf = _Root.get();
    while (!leaf->leaf)
        leaf = leaf->ready.begin()->node;
    std::function<void()> job = std::move(leaf->jobs.front());
    leaf->jobs.pop_front();
    const std::uint64_t turn = ++_Turn;
    for (Node* at = leaf; at; at = at->parent)
        Update(*at, [turn](Node& node) {
            --node.waiting;
            ++node.running;
            node.servedAt = turn;
        });
    return {leaf, std::move(job)};
}

void FairQueue::FinishLocked(Node* leaf)
{
    for (Node* at = leaf; at;)
    {
        // A node that has nothing left is forgotten by its update, so its parent is taken first.
        Node* parent = at->parent;
        Update(*at, [](Node& node) { --node.running; });
        at = parent;
    }
}

void FairQueue::Work()
{
    std::unique_lock lock(_Mutex);
    for (;;)
    {
        _Posted.wait(lock, [this] { return _Root->waiting != 0 || _IsJoining; });
        if (_Root->waiting == 0)
            return;
        auto [leaf, job] = TakeLocked();
        lock.unlock();
        job();
        // The job's captures go before the counts do, on this thread.
        job = nullptr;
        lock.lock();
        FinishLocked(leaf);
    }
}

bool FairQueue::RunNext()
{
    std::unique_lock lock(_Mutex);
    if (_Root->waiting == 0)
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
            const std::lock_guard lock(queue._Mutex);
            queue.FinishLocked(leaf);
        }
    } finish{*this, leaf, job};
    job();
    return true;
}

} // namespace server
