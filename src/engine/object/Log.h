#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>

namespace engine
{
template <class... Args>
std::string Format(fmt::format_string<Args...> pattern, Args&&... args)
{
    return fmt::vformat(pattern, fmt::make_format_args(args...));
}
} // namespace engine

/// The debug log. Safe to call from any thread.
namespace engine::Log
{
enum class Level
{
    Info,
    Warning,
    Error
};

void Write(Level level, const std::string& message);

template <class... Args>
void Info(fmt::format_string<Args...> pattern, Args&&... args)
{
    Write(Level::Info, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<Args...> pattern, Args&&... args)
{
    Write(Level::Warning, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> pattern, Args&&... args)
{
    Write(Level::Error, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

/// Lines below this level stay off the console; listeners still hear them.
void SetConsoleLevel(Level level);

/// How many errors this process has logged.
int ErrorCount();

/// Hears every line for as long as it lives.
class Listener
{
public:
    using Callback = std::function<void(Level, const std::string&)>;

    explicit Listener(Callback callback);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Callback _callback;
};
} // namespace engine::Log
