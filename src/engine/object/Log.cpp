/*
 * Passes log lines to stderr and to the registered listeners, and counts the errors. All of it
 * shares one State, made on first use, whose mutex guards the console, the listeners and the
 * count. A Listener registers itself when made and leaves when destroyed.
 */
#include "engine/object/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <vector>

namespace engine::Log
{
namespace log_detail
{
struct State
{
    // Recursive, because Write holds it while it calls the listeners, and one of them may log in
    // turn.
    std::recursive_mutex Mutex;
    spdlog::logger Console{"vantorin", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<const Listener::Callback*> Listeners;
    int ErrorCount = 0;

    State() { Console.set_pattern("%T.%e %^%l%$: %v"); }
};

// Never destroyed, so that destructors of other statics may still log.
State& Current()
{
    static State& state = *new State;
    return state;
}

spdlog::level::level_enum ConsoleLevel(Level level)
{
    switch (level)
    {
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: break;
    }
    return spdlog::level::err;
}
} // namespace log_detail

void Write(Level level, const std::string& message)
{
    auto& state = log_detail::Current();
    std::lock_guard lock(state.Mutex);
    if (level == Level::Error)
        ++state.ErrorCount;
    state.Console.log(log_detail::ConsoleLevel(level), message);
    // By index, since a callback may create a Listener and so make the vector move its storage.
    for (size_t i = 0; i < state.Listeners.size(); ++i)
        (*state.Listeners[i])(level, message);
}

void SetConsoleLevel(Level level)
{
    auto& state = log_detail::Current();
    std::lock_guard lock(state.Mutex);
    state.Console.set_level(log_detail::ConsoleLevel(level));
}

int ErrorCount()
{
    auto& state = log_detail::Current();
    std::lock_guard lock(state.Mutex);
    return state.ErrorCount;
}

Listener::Listener(Callback callback) : _callback(std::move(callback))
{
    auto& state = log_detail::Current();
    std::lock_guard lock(state.Mutex);
    state.Listeners.push_back(&_callback);
}

// Once the lock is held, no other thread is inside the callback, so it can go.
Listener::~Listener()
{
    auto& state = log_detail::Current();
    std::lock_guard lock(state.Mutex);
    std::erase(state.Listeners, &_callback);
}
} // namespace engine::Log
