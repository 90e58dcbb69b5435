#pragma once

#include "server/core/ReadyWork.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace boost::asio
{
class io_context;
}

namespace server
{

// The threads that every listener of the server shares: the HTTP front and the multiplayer servers each register a
// listener, and all of their sockets wait on one I/O context, so that none of them holds a thread while a peer is
// slow. Work that blocks (the database) belongs on a pool of its own, not on these threads. A listener whose clients
// are strangers runs their steps through the ready work, so that a crowd's newcomers wait behind the clients it knows.
class NetworkFront
{
public:
    struct Listener
    {
        // Called on a front thread as the front starts to run, after every listener has bound its port.
        std::function<void()> Start;
        // Called on a front thread when the server is asked to stop: the listener closes its sockets and lets the
        // work in hand finish. The front returns once no listener has anything left to do.
        std::function<void()> Stop;
    };

    explicit NetworkFront(int threadCount = DefaultThreadCount);
    ~NetworkFront();
    NetworkFront(const NetworkFront&) = delete;
    NetworkFront& operator=(const NetworkFront&) = delete;

    boost::asio::io_context& Context() { return *_Context; }
    ReadyWork& Ready() { return *_Ready; }
    void AddListener(Listener listener);

    // Serves until stopRequested is set, which a signal handler may do, then stops every listener and returns once
    // their work is done, or after StopSeconds at the latest: then what is left is let go of before this returns, and
    // the front serves no more.
    void Run(const std::atomic<bool>& stopRequested);

    static constexpr int DefaultThreadCount = 4;
    static constexpr int StopSeconds = 5;

private:
    void WatchForStop(const std::atomic<bool>& stopRequested);
    void StopListeners();

    std::unique_ptr<boost::asio::io_context> _Context;
    // Before the context goes: what waits in its lines refers to the context's services.
    std::unique_ptr<ReadyWork> _Ready;
    struct Watch;
    std::unique_ptr<Watch> _Watch;
    std::vector<Listener> _Listeners;
    int _ThreadCount;
};

} // namespace server
