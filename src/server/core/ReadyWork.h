#pragma once

#include "server/core/FairQueue.h"
#include "server/core/Party.h"

#include <boost/asio/execution.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/require.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

namespace server
{

/// The network threads' ready work, shared among strangers by their fair shares. A connection's step that is ready to
/// run (what it read has come, its write or its timer is done) waits in one of two lines: that of the clients the
/// server knows, which have had a request read whole or whose party held no more than its share of the connections as
/// they came, and that of crowded networks' newcomers. A free thread takes the next step of the first line before any
/// of the second, but for one of the second after every 16 of the first, each line by `FairQueue`'s turns. The I/O
/// context's own first-come queue holds at most one turn per thread, beside the cheap hand-overs of what has just
/// become ready, so that a known client's step waits behind a few of the crowd's steps rather than all of them.
///
/// A connection's executor is a strand over `Executor`, which hands every run of the strand to this.
class ReadyWork
{
public:
    /// Who a connection's steps belong to. The party is set before the connection starts anything; it is known once
    /// the server has judged it so.
    struct Standing
    {
        std::optional<Party> party;
        std::atomic<bool> isKnown = false;
        // What its client has shown of itself (a token that the server accepts, on it or lately from its address;
        // `FairQueue::Ranks`): a step of a higher rank runs before any of a lower one in its line, and one that ranks
        // is known.
        std::atomic<int> rank = 0;
        // The server has served it (a request read whole, a seat): what becomes ready for it runs at once on the
        // thread that finds it so, and what is posted for it goes straight to the I/O context's queue, as on the I/O
        // context's own executor, taking no turn of the lines.
        std::atomic<bool> isServed = false;

    private:
        friend class ReadyWork;
        struct Step;
        // Its steps waiting in the newcomers' line, which `Hurry` takes out of their turn.
        mutable std::mutex waitingMutex;
        mutable std::vector<std::weak_ptr<Step>> waiting;
    };

    class Executor;

    ReadyWork(boost::asio::io_context& context, int threadCount);
    ReadyWork(const ReadyWork&) = delete;
    ReadyWork& operator=(const ReadyWork&) = delete;

    Executor ExecutorFor(std::shared_ptr<Standing> standing);
    boost::asio::io_context& Context() const { return _Context; }

    /// Runs the step on a network thread in its line's turn; a newcomer's, once it has been hurried, at once, since the
    /// executor that posts it may have looked at its standing just before the hurry.
    void Post(const Standing& standing, std::function<void()> step);
    /// Takes the client out of the lines from now: what it has waiting among the newcomers runs next, as what it posts
    /// after does. For a connection that the server gives up, whose closing holds others back while it waits there,
    /// and for one offered a place, whose offer would wait for a step of each party that ranks as high.
    void Hurry(Standing& standing);
    /// Puts a client that was hurried for one step back in the lines from now: one offered a place that it did not
    /// take. Not for one that the server has served.
    void Unhurry(Standing& standing);
    /// Drops what still waits, once the threads have ended.
    void Drop();

private:
    void Wake();
    void Turn();

    boost::asio::io_context& _Context;
    const int _MostTurns;
    std::unique_ptr<FairQueue> _Known;
    std::unique_ptr<FairQueue> _Newcomers;
    // Steps posted and not yet taken, and the turns on the I/O context's queue or running.
    std::atomic<size_t> _Waiting = 0;
    std::atomic<int> _Turns = 0;
    // Known clients' steps run in a row while newcomers' waited, beyond which a newcomer's goes first.
    static constexpr int MostKnownInARow = 16;
    std::atomic<int> _KnownInARow = 0;
};

/// Hands what it is given to its connection's line. A client that has been served is run as the I/O context's own
/// executor runs it: at once when it may block and is called on a network thread, else from the I/O context's queue.
/// Any other client's step, however it came, waits for its turn.
class ReadyWork::Executor
{
public:
    Executor(ReadyWork& work, std::shared_ptr<Standing> standing) : _Work(&work), _Standing(std::move(standing)) {}

    boost::asio::io_context& query(boost::asio::execution::context_t) const noexcept { return _Work->Context(); }
    boost::asio::execution::blocking_t query(boost::asio::execution::blocking_t) const noexcept
    {
        if (_MayBlock)
            return boost::asio::execution::blocking.possibly;
        return boost::asio::execution::blocking.never;
    }
    Executor require(boost::asio::execution::blocking_t::never_t) const { return WithMayBlock(false); }
    Executor require(boost::asio::execution::blocking_t::possibly_t) const { return WithMayBlock(true); }

    template <class Function>
    void execute(Function&& function) const
    {
        using Decayed = std::decay_t<Function>;
        if (_Standing->isServed)
        {
            const auto own = _Work->Context().get_executor();
            if (_MayBlock && own.running_in_this_thread())
            {
                Decayed run(std::forward<Function>(function));
                run();
            }
            else
                boost::asio::require(own, boost::asio::execution::blocking.never)
                    .execute(std::forward<Function>(function));
        }
        else if constexpr (std::is_copy_constructible_v<Decayed>)
            _Work->Post(*_Standing, std::forward<Function>(function));
        else
            _Work->Post(*_Standing,
                        [held = std::make_shared<Decayed>(std::forward<Function>(function))] { (*held)(); });
    }

    bool operator==(const Executor& other) const noexcept
    {
        return _Work == other._Work && _Standing == other._Standing && _MayBlock == other._MayBlock;
    }
    bool operator!=(const Executor& other) const noexcept { return !(*this == other); }

private:
    Executor WithMayBlock(bool mayBlock) const
    {
        Executor copy = *this;
        copy._MayBlock = mayBlock;
        return copy;
    }

    ReadyWork* _Work;
    std::shared_ptr<Standing> _Standing;
    // Possibly blocking unless asked otherwise, as the I/O context's own executor is.
    bool _MayBlock = true;
};

} // namespace server
