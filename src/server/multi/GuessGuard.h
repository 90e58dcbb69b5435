#pragma once

#include "server/core/FairShare.h"
#include "server/core/Party.h"
#include "server/multi/MarkRecord.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace server::multi
{

/// Slows the guessing of room numbers, so that no one can find a private room by trying them all, from however many
/// addresses. A join is counted against its party (`Party`): its networks, its address and, when it names one, its
/// player. Every wrong number counts against each of them and against the whole server. Safe to use from any thread.
///
/// A party that has named no wrong number or seat for a long while, in a network or behind an address where few others
/// have, is judged at once, whatever else goes on: a friend typing the number of a room is let in even while a crowd
/// guesses, and a player behind the address of a guesser is held by the guesser's count and not its own. Its first
/// wrong one marks it, and a marked party's requests are judged before anyone learns whether their number is right, so
/// a right number waits like a wrong one: were it let through, a guesser would learn from every request which numbers
/// hold rooms. A group whose members have guessed wrong `CrowdedMarks` times within the hour is crowded: a newcomer
/// within it does not start clean, but takes turns from the group's own line, so a crowd gains one quick guess per
/// party and a few per network each hour.
///
/// The parties remembered are a pool shared by the parties' fair shares: when it is full, a newcomer takes the place of
/// the idlest party of the group that holds the most. A marked party that is forgotten so leaves its mark on the group
/// above it, so that it comes back crowded, not clean.
///
/// Beside that exact memory, every wrong number or seat is kept for at least `MarkLife` in a compact record of a fixed
/// size (`MarkRecord`), under the keys of the party and of each of its groups, so that the marks outlast the memory
/// however many parties make them: a party that the memory does not hold, or no longer holds, is marked when the record
/// holds its key, and a group is crowded when the record holds its key twice. So a full memory never keeps a clean
/// newcomer out: one that the fair share refuses, and that the record holds nothing of, takes the place of a marked
/// party, preferably the one marked longest ago that has nothing but its mark to lose, which the record keeps; and the
/// party so forgotten comes back marked. A false positive of the record only has a clean newcomer judged as one that
/// is not.
///
/// A player who mistypes a number names the right one a moment later, or gives up, or finds its friend's room closed;
/// and its friends name right numbers. A party whose few wrong numbers (`MostMistypes`) are followed within
/// `MistypeWindow` by a right one (`Joined`) has mistyped. A group crowded by no more than `MostMistypes` members'
/// marks within the hour, none of whom named more than `MostMistypes` wrong numbers without so mistyping, is excused
/// once a right number is named from within it, by one of them or by a friend: it takes no turns of its own line, and
/// its newcomers are judged as soon as the server's line lets them, as any party that is not clean is, so that a LAN
/// party sits down together whether or not its mistypers named the right number. Until then its newcomers take turns
/// from its line, as in any crowded group: the first of the party's friends at once, and the few asking in that same
/// instant a second apart. The mistypers are held by their own counts all the while. Excused newcomers are never judged
/// clean, and a third member's wrong number, or a member's third that no mistype explains, ends the excuse for the
/// hour.
///
/// What a guessing crowd gains, with `CrowdedMarks` at 2 and a right number as easy to name as a room of its own. Many
/// /24s: 2 quick guesses a /24 each hour (one a party), and beyond them the server's line, 60 at full speed and then
/// about one a second in all, however many /24s there are; an excuse adds no quick guess and no turn of the server's
/// line. One /24 of 256 addresses: its 2 quick guesses an hour, then its own line's one a second, within the server's;
/// at most once each 70 minutes (a group's marks count afresh after a gap of the hour and a sixth) an excuse lets its
/// newcomers skip its own line until one of them names a wrong number: that one join, and those asking in the same
/// instant, at most one a network thread, or the few turns of the server's line within `LongestWait` while it is full.
/// The rule before asked each mistyper's own right number within the minute, which a crowd naming a room of its own
/// meets as easily: it gained the same, before and after, and only honest parties whose mistypers gave up were held.
class GuessGuard
{
public:
    using Clock = std::chrono::steady_clock;

    /// Wrong guesses that a party may make at full speed: a player who mistypes a number a few times never waits.
    /// They are forgiven one each `Forgiveness`.
    static constexpr double FreeGuesses = 8;
    static constexpr Clock::duration Forgiveness = std::chrono::seconds(2);
    /// Beyond them, the party's requests take turns this far apart; and so do a crowded group's newcomers.
    static constexpr Clock::duration Spacing = std::chrono::seconds(1);
    /// Wrong numbers that the whole server takes at full speed, far more than its players mistype; they are forgiven
    /// one each `ServerForgiveness`. Beyond them, every numbered join from a party that is not clean takes its turn
    /// from one line, `ServerSpacing` apart, whichever address it comes from: at most about two numbers a second in
    /// all. The last turn of every line within `LongestWait` is kept for a player that asks as the game does, with its
    /// own key, that has named no wrong number, that has taken no last turn from any address within the hour, that only
    /// a crowded network holds back, and that neither it nor its address asks more than `MostAsks` of late, such as a
    /// friend at a fresh address of a network that guesses: every other party books no further than a turn short of it,
    /// however often it asks, so that one asking ten times a second has no more of that turn than one asking once, and
    /// a friend who taps join finds it unless another such player has just taken it.
    static constexpr double ServerFreeGuesses = 60;
    static constexpr Clock::duration ServerForgiveness = std::chrono::seconds(1);
    static constexpr Clock::duration ServerSpacing = std::chrono::seconds(1);
    /// ...and one that would have to wait longer than this is told to come back later.
    static constexpr Clock::duration LongestWait = std::chrono::seconds(5);
    /// How long a wrong number or seat marks its party.
    static constexpr Clock::duration MarkLife = std::chrono::hours(1);
    /// Members marked by a wrong guess after which a network or an address is crowded, each counted once while its mark
    /// lasts; the count is forgiven at this many an hour, and counts no more than `MostCrowding`, so that a group is
    /// crowded for an hour at the most after its members stop.
    static constexpr double CrowdedMarks = 2;
    static constexpr double MostCrowding = 3;
    /// Parties remembered: those marked, and those clean ones whose join is being judged; and groups kept only for the
    /// mark of a member that was forgotten.
    static constexpr size_t MostParties = 16384;
    static constexpr size_t MostLingering = 16384;
    /// Wrong seats that a party may name before each of its wrong seats is answered later, a second more for each, up
    /// to `LongestWait`; so that its connections, which the listener bounds, each wait for their answer.
    static constexpr double FreeSeats = 8;
    /// Marked parties looked at, the longest marked first, for one that a clean newcomer may take the place of.
    static constexpr size_t MostLookedAt = 64;
    /// Numbered joins that a party or an address may have made of late, one forgiven each `Spacing`, and still take a
    /// line's last turn: a player who taps again after being told to come back later, not one that asks again and
    /// again to be first when a turn comes free.
    static constexpr double MostAsks = 2;
    /// A party's wrong numbers that may have been mistypes, and the members whose marks a right number excuses a group
    /// of within the hour; and how soon after a party's last wrong number its right one must come for it to have
    /// mistyped, so that its further wrong numbers, held by its own count, leave its groups excused.
    static constexpr int MostMistypes = 2;
    static constexpr Clock::duration MistypeWindow = std::chrono::minutes(1);

    /// What the guard reads the time from: the steady clock, or a test's own.
    using Now = std::function<Clock::time_point()>;

    explicit GuessGuard(size_t mostParties = MostParties, Now now = Clock::now)
        : _Now(std::move(now)), _Memory(mostParties), _Marks(MarkLife, _Now())
    {
    }

    /// What a numbered join is to do: wait this long before it is judged, or come back later when there is no wait.
    struct Verdict
    {
        std::optional<Clock::duration> Wait;
        /// Judged at once for a clean party; `Judged` is to follow.
        bool IsUnmarked = false;
    };

    /// How long the party's next numbered join is to wait before it is judged: zero for a clean party, and while the
    /// party, its groups and the server have guesses to spare; none when the wait would be longer than `LongestWait`
    /// or `longest` (a turn now is given whatever `longest` is), which takes no turn of any line.
    Verdict Turn(const Party& party, Clock::duration longest = LongestWait);
    /// The join that a clean party was let through with has been judged (`Missed` came first if it was wrong).
    void Judged(const Party& party);
    /// A room number that names no room: counts against the party, its groups and the server.
    void Missed(const Party& party);
    /// Seat ids that name no seat: mark the party and count against it and its groups. How long the refusal is to wait
    /// before it is sent.
    Clock::duration MissedSeat(const Party& party);
    /// A room number that names a room the party was given a seat in: a party that named a few wrong numbers just
    /// before has mistyped them, and a group crowded by a few members' few wrong numbers is excused.
    void Joined(const Party& party);

private:
    struct Record
    {
        double Misses = 0;
        Clock::time_point Seen;
        Clock::time_point NextTurn;
        /// A crowded group's line, which its newcomers take turns from.
        Clock::time_point GroupTurn;
        Clock::time_point LastMiss;
        /// Joins let through clean and not yet judged: only one at a time is, or a party would have many judged before
        /// its first wrong one marked it.
        int Unjudged = 0;
        /// A party's wrong numbers since its mark began, and whether they were followed by a right one within
        /// `MistypeWindow`; a group's members marked since `MarkedAt` came within the hour of each other (up to
        /// `MostMistypes` and one more), and whether one of those named more wrong numbers than a mistype
        /// explains.
        uint8_t Wrong = 0;
        bool HasMistyped = false;
        uint8_t Marked = 0;
        bool HasOverdone = false;
        /// Beneath an address, its parties with a join let through clean and not yet judged (itself among them);
        /// beneath a network, its addresses with one.
        size_t Judging = 0;
        Party::Kind Kind = Party::Kind::Account;
        /// A group's record made while the compact record held a mark of it: what it counts of its members' marks may
        /// be short of theirs, and no mistype excuses it.
        bool WasOnRecord = false;
        /// Whether a right number has been named from within the group since the first of its members' marks (kept
        /// here, where it takes no room of its own).
        bool HasRight = false;
        /// A party's and an address's numbered joins of late, one forgiven each `Spacing`.
        double Asks = 0;
        Clock::time_point AskedAt;
        double SeatMisses = 0;
        // A group's: its members' wrong guesses of the last hour, the parties beneath it that are remembered, and until
        // when a forgotten member's mark stays on it.
        double Crowding = 0;
        Clock::time_point CrowdingSeen;
        size_t Members = 0;
        Clock::time_point LostMarkUntil;
        Clock::time_point MarkedAt;
        /// A remembered party's holding in the memory; 0 for a group.
        uint64_t Id = 0;
        /// Where its entry among `_Lapsing` stands, when it has one.
        Clock::time_point LapseAt;
        /// The record of the group above, set while a party beneath it is remembered, which keeps that record.
        std::pair<const std::string, Record>* Above = nullptr;

        bool IsMarked(Clock::time_point now) const;
        /// Crowded by a few members' few wrong numbers within the hour and by nothing else, and a right number named
        /// from within it since.
        bool IsExcused(Clock::time_point now) const;
        bool IsCrowded(Clock::time_point now) const;
    };

    /// The party's own record, which it now holds in the memory; none when its share of the memory is spent.
    Record* PartyRecord(const Party& party, Clock::time_point now);
    /// The record of a group of the party, or none.
    Record* Find(const std::string& key);
    void Forget(uint64_t id, Clock::time_point now);
    /// Forgets the party when it holds nothing worth remembering.
    void ForgetIfClean(Record& record, Clock::time_point now);
    void DropLapsed(Clock::time_point now);
    void Linger(const std::string& key, Clock::time_point until);
    /// Drops a group's record once nothing keeps it.
    void Tidy(const std::string& key, Clock::time_point now);
    void Count(const Party& party, Clock::time_point now, bool isSeat);
    /// Files the party's record among `_Lapsing`, to be looked at again when its mark would lapse.
    void Lapse(Record& record, Clock::time_point at);
    void Unlapse(Record& record);
    /// Forgets a remembered marked party to make room for a clean newcomer; whether there was one to forget.
    bool ForgetAMarkedParty(Clock::time_point now);
    /// Whether the compact record holds a mark of one of the party's groups twice over.
    bool IsCrowdedOnRecord(const Party& party, Clock::time_point now) const;
    /// A clean party's join let through at once, and the end of its judging, counted beneath its address and networks.
    static void StartJudging(Record& record);
    static void EndJudging(Record& record);
    /// The narrowest network of the party's that the clean joins now being judged at its other addresses would crowd,
    /// were they all wrong; or none.
    static Record* CrowdedByJudging(Record& record, Clock::time_point now);
    static Record* AddressOf(Record& record);
    /// Counts a numbered join against the record; whether it has asked more than `MostAsks` of late.
    static bool CountAsk(double& asks, Clock::time_point& askedAt, Clock::time_point now);
    /// Counts a numbered join against the player, from whichever address; whether it has asked more than `MostAsks`
    /// of late.
    bool CountPlayerAsk(const std::string& player, Clock::time_point now);
    static void Forgive(Record& record, Clock::duration forgiveness, Clock::time_point now);
    static void ForgiveCrowding(Record& record, Clock::time_point now);

    const Now _Now;
    std::mutex _Lock;
    std::unordered_map<std::string, Record> _Records;
    FairShare _Memory;
    /// A holding's party's record, from which its groups' are found through `Record::Above`.
    std::unordered_map<uint64_t, std::pair<const std::string, Record>*> _Remembered;
    uint64_t _NextId = 0;
    /// Groups that no remembered party keeps, by when their lost mark lapses.
    std::multimap<Clock::time_point, std::string> _Lingering;
    /// Remembered parties by when their mark lapses, when they may be forgotten if nothing else keeps them.
    std::multimap<Clock::time_point, uint64_t> _Lapsing;
    Record _Server;
    MarkRecord _Marks;
    /// Each player's numbered joins of late over all its addresses, by its name's hash, so that a player named from a
    /// crowd's addresses is one asker; kept until they are forgiven, at most `MostParties` players, by when they will
    /// be, the soonest forgiven making room for a newcomer. Two players of one hash share a count, which at worst costs
    /// them the last turn.
    struct Asked
    {
        double Asks = 0;
        Clock::time_point AskedAt;
    };
    std::unordered_map<uint64_t, Asked> _PlayerAsks;
    std::multimap<Clock::time_point, uint64_t> _PlayerAsksLapsing;
};

} // namespace server::multi
