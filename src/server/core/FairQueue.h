#pragma once

#include "server/core/Party.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server
{

/// A few workers that strangers share. Jobs wait for a worker in their party's line, and a worker that comes free takes
/// a job of the highest rank that has one waiting, whatever the lower ranks' parties hold: a job's rank is what its
/// client has shown of itself (a token that the server accepts). Within a rank, it takes
/// the next job of the group that has the fewest jobs running, level by level from the widest (`Party`), the one served
/// longest ago among equals, a group new to the line counting as served when it came; within a party jobs keep their
/// order. So a party that keeps many requests waiting, or many workers busy, delays its own jobs and not a newcomer's
/// beyond one of each, 256 /64s of one /56 are one group at that level, and a group waits for no more turns than the
/// groups waiting before it, however many newcomers come after.
///
/// A queue of no workers of its own is served by threads that the caller runs (`RunNext`), such as an I/O context's.
/// Those threads take its lock only to take a job: a job posted to such a queue, and one run so and done, wait without
/// the lock to be counted by its next taking, before the next job is chosen, so that the choice is the same.
class FairQueue
{
public:
    explicit FairQueue(int workerCount);
    /// Runs what is still waiting, then ends the workers; a queue of no workers drops what waits.
    ~FairQueue();
    FairQueue(const FairQueue&) = delete;
    FairQueue& operator=(const FairQueue&) = delete;

    /// Ranks of jobs: a job of a higher rank is taken before any of a lower one.
    static constexpr int Ranks = 2;

    void Post(const Party& party, std::function<void()> job, int rank = 0);
    /// Runs the next job on the calling thread as a worker would, if one waits; tells whether one did.
    bool RunNext();
    /// Runs what is waiting and ends the workers; nothing may be posted after.
    void Join();
    /// The jobs posted that no worker has taken yet, for one that must know what waits before it lets workers go.
    size_t Waiting() const;
    /// How often the queue's lock has been taken, to weigh what its threads wait on.
    std::uint64_t LockTakings() const;

private:
    struct Node;
    struct Posted;
    // A group's key with its hash, worked out once for each level of a job posted; in `_Nodes`, a view of the group's
    // own key, so that a group is found, made and forgotten under the lock without hashing its key or copying it again.
    struct Key
    {
        std::string_view text;
        std::size_t hash = 0;
        bool operator==(const Key& other) const { return text == other.text; }
        static Key Of(std::string_view text) { return {text, std::hash<std::string_view>{}(text)}; }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const { return key.hash; }
    };
    using Nodes = std::unordered_map<Key, std::unique_ptr<Node>, KeyHash>;

    void Work();
    // The next job, counted as running, from a queue that has one waiting; `Finish` counts it done.
    std::pair<Node*, std::function<void()>> TakeLocked();
    void FinishLocked(Node* leaf, size_t count = 1);
    // Counts done a job that `RunNext` ran, without the lock, for the next that takes it.
    void FinishLater(Node* leaf);
    // Counts done, under the lock, the jobs finished without it, and puts what was posted without it in its lines.
    void CatchUpLocked();
    // Puts a job in the line of the party of these keys, widest first, among the rank's.
    void PostLocked(std::span<const Key> keys, std::function<void()> job, int rank);
    static std::string RankedKey(std::string_view key, int rank);
    bool IsAnyWaitingLocked() const;
    void HoldSpares();
    void LetSparesGo();
    std::unique_lock<std::mutex> Lock() const;
    // Changes a node's counts, keeping its place among its parent's groups with jobs waiting in order, and forgets it
    // once it has nothing running or waiting.
    template <class Change>
    void Update(Node& node, Change change);
    // The group of this key within its parent, made when it has none, from a spare when one is kept.
    Node& GroupFor(const Key& key, Node& parent);

    mutable std::mutex _Mutex;
    mutable std::uint64_t _LockTakings = 0;
    // Jobs posted and not yet taken, read without the lock by a thread that looks for work.
    std::atomic<size_t> _Waiting = 0;
    // Jobs posted without the lock, the newest first.
    std::atomic<Posted*> _Inbox = nullptr;
    // Jobs' places put in their lines, kept for the next that are posted.
    std::vector<std::unique_ptr<Posted>> _SparePosted;
    std::atomic_flag _SparesHeld;
    // Leaves with jobs finished that their counts do not show yet, each once, linked through the leaves.
    std::atomic<Node*> _Finished = nullptr;
    std::condition_variable _Posted;
    // Each rank's groups, the lowest first.
    std::array<std::unique_ptr<Node>, Ranks> _Roots;
    Nodes _Nodes;
    // Groups and leaves forgotten, kept whole (a group with its place in `_Nodes`) for the next that are made.
    std::vector<Nodes::node_type> _SpareGroups;
    std::vector<std::unique_ptr<Node>> _SpareLeaves;
    std::uint64_t _NextSerial = 0;
    std::uint64_t _Turn = 0;
    bool _IsJoining = false;
    std::vector<std::thread> _Workers;
};

} // namespace server
