#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace server::multi
{

/// Slows the guessing of room numbers, so that no one can find a private room by trying them all, from however many
/// addresses. Every wrong number counts against the address that named it and against the whole server; wrong seat ids
/// count against their address. Safe to use from any thread.
///
/// An address that has named no wrong number or seat for a long while is judged at once, whatever else goes on: a
/// friend typing the number of a room is let in even while a crowd guesses. Its first wrong one marks it, and a marked
/// address's requests are judged before anyone learns whether their number is right, so a right number waits like a
/// wrong one: were it let through, a guesser would learn from every request which numbers hold rooms. A crowd so gains
/// one quick guess per address per `MarkLife`, and no more than `MostAddresses` of them, as an address that finds the
/// memory full of marked ones is taken for marked.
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
    /// Wrong numbers that the whole server takes at full speed, far more than its players mistype; they are forgiven
    /// one each `ServerForgiveness`. Beyond them, every numbered join from a marked address takes its turn from one
    /// line, `ServerSpacing` apart, whichever address it comes from: at most about two numbers a second in all, and
    /// one more an hour for each address that a crowd brings, up to `MostAddresses`; so trying all 99,999 takes
    /// fourteen hours from 64 addresses, twelve from 1,000, and nine at the least.
    static constexpr double ServerFreeGuesses = 60;
    static constexpr Clock::duration ServerForgiveness = std::chrono::seconds(1);
    static constexpr Clock::duration ServerSpacing = std::chrono::seconds(1);
    /// ...and one that would have to wait longer than this is told to come back later.
    static constexpr Clock::duration LongestWait = std::chrono::seconds(5);
    /// How long a wrong number or seat marks its address.
    static constexpr Clock::duration MarkLife = std::chrono::hours(1);
    /// Addresses that are remembered; only one whose mark has lapsed and whose guesses are forgiven is forgotten.
    static constexpr size_t MostAddresses = 4096;

    /// What a numbered join is to do: wait this long before it is judged, or come back later when there is no wait.
    struct Verdict
    {
        std::optional<Clock::duration> Wait;
        /// Judged at once for an unmarked address; `Judged` is to follow.
        bool IsUnmarked = false;
    };

    /// How long the address's next numbered join is to wait before it is judged: zero for an unmarked address, and
    /// while the address and the server have guesses to spare; none when the wait would be too long.
    Verdict Turn(const std::string& address);
    /// The join that an unmarked address was let through with has been judged (`Missed` came first if it was wrong).
    void Judged(const std::string& address);
    /// A room number that names no room: counts against the address and the server.
    void Missed(const std::string& address);
    /// Seat ids that name no seat: counts against the address.
    void MissedSeat(const std::string& address);

private:
    struct Record
    {
        double Misses = 0;
        Clock::time_point Seen;
        Clock::time_point NextTurn;
        Clock::time_point LastMiss;
        /// Joins let through unmarked and not yet judged: only one at a time is, or an address would have many judged
        /// before its first wrong one marked it.
        int Unjudged = 0;

        bool IsMarked(Clock::time_point now) const;
    };

    /// The address's record; none when the memory is full of addresses that are to be remembered.
    Record* RecordOf(const std::string& address, Clock::time_point now);
    /// Counts a wrong guess against the address, which it marks.
    void Mark(const std::string& address);
    void Forgive(Record& record, Clock::duration forgiveness, Clock::time_point now);

    std::mutex _Lock;
    std::map<std::string, Record> _Addresses;
    Record _Server;
};

} // namespace server::multi
