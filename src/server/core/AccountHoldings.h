#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace server
{

/// What each player's account holds of a pool, across every address and network that it comes from: a party level of
/// its own beside the networks' shares (`FairShare`). An account holds the few places that a player needs whatever
/// the pool holds; beyond them its places are held only while the pool has room, and give way first, the idlest
/// first. Where more accounts than places each hold within their needs, they take turns (`TurnFor`): a newcomer whose
/// account holds nothing takes the place of an account that has had its turn, which then sits the next turn out. An
/// account's turn runs from when it came to hold places, however often it opens them again meanwhile, so that a crowd
/// that reopens its places as fast as it likes has had its turn all the same. The owner keeps the holdings' times, and
/// guards this with its own lock.
class AccountHoldings
{
public:
    using Clock = std::chrono::steady_clock;

    /// `needs` is the places that an account holds whatever the pool holds; 0 counts no accounts. `turn` is an
    /// account's turn, and how long one whose place went to another's turn waits before it takes one itself; 0 takes
    /// no turns.
    explicit AccountHoldings(size_t needs, Clock::duration turn = {}) : _Needs(needs), _Turn(turn) {}

    /// Counts `id` toward `account`, as active at `touched`; an empty account is none, and counts nowhere.
    void Hold(const std::string& account, std::uint64_t id, Clock::time_point touched);
    /// Takes back what `Hold` counted, given the same account and time.
    void Release(const std::string& account, std::uint64_t id, Clock::time_point touched);
    /// The holding that gives way in a full pool to a newcomer of `account`: where that account holds its needs
    /// already, its own idlest, so that a player's fresh holding takes the place of its stalest; otherwise the idlest
    /// of the account that holds the most, where that one holds more than its needs. None where every account holds
    /// within its needs: the networks' shares decide then.
    std::optional<std::uint64_t> Surplus(const std::string& account) const;
    /// Whether the account has held places for a turn by `now`, counting from when it came to hold them, a gap shorter
    /// than a turn counted as held. Always where the pool takes no turns; never for one that holds nothing.
    bool HasHadItsTurn(const std::string& account, Clock::time_point now) const;
    /// Where no account holds more than its needs: the idlest of the few idlest holdings for which `mayGo` holds and
    /// whose account has had its turn, whose place a newcomer of `account` takes in turn, provided that account holds
    /// nothing and has not given a place up to another's turn within the last turn; that holding's account then sits
    /// the next turn out. None otherwise, or where the pool takes no turns.
    std::optional<std::uint64_t> TurnFor(const std::string& account, Clock::time_point now,
                                         const std::function<bool(std::uint64_t)>& mayGo);
    /// What the account holds.
    size_t HeldBy(const std::string& account) const;
    /// The accounts remembered beside the places for their turns: each at most once for having let its last place go
    /// and once for having given one up to another's turn, within the last turn, however often it came and went.
    size_t Remembered() const { return _Left.At.size() + _SittingOut.At.size(); }

private:
    /// Holdings looked at for one newcomer's turn, the idlest first.
    static constexpr size_t MostLookedAt = 32;

    /// When each of some accounts did something, and the same in the order of those times.
    struct Marks
    {
        std::unordered_map<std::string, Clock::time_point> At;
        std::set<std::pair<Clock::time_point, std::string>> ByTime;

        void Set(const std::string& account, Clock::time_point at);
        void Erase(const std::string& account);
    };

    void ForgetBefore(Clock::time_point when);

    const size_t _Needs;
    const Clock::duration _Turn;
    /// Each account's holdings, and the accounts by how many they hold.
    std::unordered_map<std::string, std::set<std::pair<Clock::time_point, std::uint64_t>>> _Accounts;
    std::set<std::pair<size_t, std::string>> _BySize;
    /// Every holding of an account, idlest first, with its account.
    std::set<std::pair<Clock::time_point, std::uint64_t>> _Idlest;
    std::unordered_map<std::uint64_t, std::string> _AccountOf;
    /// Since when each account has held places, kept for a turn after it holds none (`_Left`, when it let its last
    /// go), so that one that opens them again at once goes on with its turn; and the accounts that gave a place up to
    /// another's turn, with when. Each is forgotten a turn after its time, and an account is marked once in each
    /// however often it comes and goes, as each touch of a player's one place lets it go and takes it again: no more
    /// than the accounts that held places over the last turn.
    std::unordered_map<std::string, Clock::time_point> _Since;
    Marks _Left;
    Marks _SittingOut;
};

} // namespace server
