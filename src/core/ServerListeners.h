#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class ChildProcess;
}

/// Where a vantorin-server listens, as it tells the program that started it: a line "NAME listening on URL" for each
/// of its other listeners, then "listening on URL" for the game API. The game API's line comes last, once everything
/// listens, so a reader waits for that one; the others may come in any order, and lines that announce nothing are
/// passed over.
class ServerListeners
{
public:
    static constexpr std::string_view Matching = "matching";
    static constexpr std::string_view Session = "session";
    static constexpr std::string_view Store = "store";
    /// The game API's line names no listener.
    static constexpr std::string_view Api = "";

    /// The line that announces a listener at that address.
    static std::string Announcement(std::string_view listener, std::string_view url);

    /// Reads the process's output up to the game API's line; nothing when the output ends or stays silent for that
    /// long before it.
    static std::optional<ServerListeners> Read(engine::ChildProcess& process, float patienceSeconds);

    /// Takes in one line of output; true when it is the game API's.
    bool Take(std::string_view line);

    /// The announced address of a listener, or empty when it was not announced.
    std::string Url(std::string_view listener) const;
    /// The port of a listener's address, or 0 when it was not announced.
    int Port(std::string_view listener) const;

private:
    std::map<std::string, std::string, std::less<>> _Urls;
};
