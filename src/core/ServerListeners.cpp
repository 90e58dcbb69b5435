/*
 * Writes and reads the lines by which a server process tells where it listens. Announcement builds
 * such a line and Take is its inverse, storing the address under the listener's name. Read feeds
 * the process's output to Take line by line until the game API's line arrives, after which Url and
 * Port answer from the stored addresses.
 */
#include "core/ServerListeners.h"

#include "engine/platform/ChildProcess.h"

#include <charconv>

namespace server_listeners
{
constexpr std::string_view Words = "listening on ";
} // namespace server_listeners

std::string ServerListeners::Announcement(std::string_view listener, std::string_view url)
{
    std::string line(listener);
    if (!line.empty())
        line += ' ';
    return line.append(server_listeners::Words).append(url);
}

std::optional<ServerListeners> ServerListeners::Read(engine::ChildProcess& process, float patienceSeconds)
{
    ServerListeners listeners;
    // The patience applies to each line anew, so output that keeps coming can make the whole wait
    // longer than that.
    while (const std::optional<std::string> line = process.ReadLine(patienceSeconds))
    {
        if (listeners.Take(*line))
            return listeners;
    }
    return std::nullopt;
}

bool ServerListeners::Take(std::string_view line)
{
    using server_listeners::Words;
    const size_t at = line.find(Words);
    // A line that stops right after the words carries no address and is passed over.
    if (at == std::string_view::npos || line.size() == at + Words.size())
        return false;
    // The name is one word before the announcement's own words, or none at all for the game API.
    std::string_view listener = line.substr(0, at);
    if (!listener.empty())
    {
        // The name has to be set off by a space, so words glued to other text do not count as an
        // announcement.
        if (!listener.ends_with(' '))
            return false;
        listener.remove_suffix(1);
        // An empty name here means the line began with a space; refusing it keeps it from passing
        // for the game API's line. Names of several words, as in ordinary log text, are refused
        // too.
        if (listener.empty() || listener.find(' ') != std::string_view::npos)
            return false;
    }
    const std::string_view url = line.substr(at + Words.size());
    // A listener announced twice keeps the later address.
    _Urls.insert_or_assign(std::string(listener), std::string(url));
    return listener == Api;
}

std::string ServerListeners::Url(std::string_view listener) const
{
    const auto found = _Urls.find(listener);
    return found == _Urls.end() ? std::string() : found->second;
}

int ServerListeners::Port(std::string_view listener) const
{
    const std::string url = Url(listener);
    // The last colon is the one before the port. If the address has no port, this is the scheme's
    // colon, and the slash after it stops the number from being read, leaving 0.
    const size_t colon = url.rfind(':');
    int port = 0;
    if (colon != std::string::npos)
        std::from_chars(url.data() + colon + 1, url.data() + url.size(), port);
    return port;
}
