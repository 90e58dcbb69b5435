#include "server/core/NetworkFront.h"

#include "engine/object/Log.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <condition_variable>

namespace server
{
namespace network_front
{

// How often the flag that stops the server is looked at.
constexpr auto StopCheckInterval = std::chrono::milliseconds(20);

// An I/O context whose waiting work can be let go of before the context itself goes.
class Context : public boost::asio::io_context
{
public:
    using execution_context::shutdown;
    using io_context::io_context;
};

} // namespace network_front

// The timer that looks at the stop flag, and what the last resort of a stop that hangs waits on.
struct NetworkFront::Watch
{
    explicit Watch(boost::asio::io_context& context) : Timer(context) {}

    boost::asio::steady_timer Timer;
    std::mutex Mutex;
    std::condition_variable Changed;
    bool IsStopping = false;
    bool IsFinished = false;
    std::atomic<bool> IsCutShort = false;
};

NetworkFront::NetworkFront(int threadCount)
    : _Context(std::make_unique<network_front::Context>(threadCount)),
      _Ready(std::make_unique<ReadyWork>(*_Context, threadCount)), _Watch(std::make_unique<Watch>(*_Context)),
      _ThreadCount(std::max(1, threadCount))
{
}

NetworkFront::~NetworkFront() = default;

void NetworkFront::AddListener(Listener listener)
{
    _Listeners.push_back(std::move(listener));
}

void NetworkFront::Run(const std::atomic<bool>& stopRequested)
{
    for (const Listener& listener : _Listeners)
        boost::asio::post(*_Context, listener.Start);
    WatchForStop(stopRequested);

    // A listener whose stop leaves work pending would hold the process for ever; after StopSeconds it is cut short.
    std::jthread deadline([this] {
        std::unique_lock lock(_Watch->Mutex);
        _Watch->Changed.wait(lock, [this] { return _Watch->IsStopping || _Watch->IsFinished; });
        if (!_Watch->Changed.wait_for(lock, std::chrono::seconds(StopSeconds), [this] { return _Watch->IsFinished; }))
        {
            _Watch->IsCutShort = true;
            _Context->stop();
        }
    });

    const auto serve = [this] {
        // A handler that throws loses its own work only.
        for (;;)
        {
            try
            {
                _Context->run();
                return;
            }
            catch (const std::exception& error)
            {
                engine::Log::Error("a network handler failed: {}", error.what());
            }
        }
    };
    {
        std::vector<std::jthread> threads;
        for (int i = 1; i < _ThreadCount; ++i)
            threads.emplace_back(serve);
        serve();
    }
    // A stop cut short leaves steps and connections waiting; they go now, while the listeners that they belong to are
    // still there, rather than with the context after the listeners have gone. The context serves no more then.
    _Ready->Drop();
    if (_Watch->IsCutShort)
    {
        static_cast<network_front::Context&>(*_Context).shutdown();
        _Ready->Drop();
    }
    const std::scoped_lock lock(_Watch->Mutex);
    _Watch->IsFinished = true;
    _Watch->Changed.notify_all();
}

void NetworkFront::WatchForStop(const std::atomic<bool>& stopRequested)
{
    _Watch->Timer.expires_after(network_front::StopCheckInterval);
    _Watch->Timer.async_wait([this, &stopRequested](const boost::system::error_code&) {
        if (!stopRequested)
            return WatchForStop(stopRequested);
        StopListeners();
    });
}

void NetworkFront::StopListeners()
{
    for (const Listener& listener : _Listeners)
        listener.Stop();
    const std::scoped_lock lock(_Watch->Mutex);
    _Watch->IsStopping = true;
    _Watch->Changed.notify_all();
}

} // namespace server
