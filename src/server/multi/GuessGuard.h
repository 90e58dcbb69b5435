#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace server::multi
{

/// Slows an address that keeps naming rooms or seats that are not there, so that none can be found by trying them all.
/// Safe to use from any thread.
class GuessGuard
{
public:
    using Clock = std::chrono::steady_clock;

    /// Wrong guesses that an address may make at full speed: a player who mistypes a number a few times never waits.
    /// They are forgiven one each `Forgiveness`.
    static constexpr double FreeGuesses = 8;
    static constexpr Clock::duration Forgiveness = std::chrono::seconds(2);
    /// Beyond them, the address's requests take turns this far apart...
    static constexpr Clock::duration Spacing = std::chrono::seconds(1);
    /// ...and one that would have to wait longer than this is not answered at all.
    static constexpr Clock::duration LongestWait = std::chrono::seconds(5);
    /// Addresses that are remembered; a forgiven one is forgotten first.
    static constexpr size_t MostAddresses = 4096;

    /// How long the address's next request is to wait: zero while it has guesses to spare, none when it is refused.
    std::optional<Clock::duration> Turn(const std::string& address);
    void Missed(const std::string& address);

private:
    struct Record
    {
        double Misses = 0;
        Clock::time_point Seen;
        Clock::time_point NextTurn;
    };

    Record& RecordOf(const std::string& address, Clock::time_point now);

    std::mutex _Lock;
    std::map<std::string, Record> _Addresses;
};

} // namespace server::multi
