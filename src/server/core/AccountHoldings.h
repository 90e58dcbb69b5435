#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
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
/// account holds nothing takes the place of one that has had its turn, and an account whose place went so sits the
/// next turn out. The owner keeps the holdings' times, and guards this with its own lock.
class AccountHoldings
{
public:
    using Clock = std::chrono::steady_clock;

    /// `needs` is the places that an account holds whatever the pool holds; 0 counts no accounts. `turn` is how long
    /// an account that gave its place up to another's turn waits before it takes one itself; 0 takes no turns.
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
    /// Where no account holds more than its needs: the idlest of the few idlest holdings for which `hasHadItsTurn`
    /// holds, whose place a newcomer of `account` takes in turn, provided that account holds nothing and has not
    /// given a place up to another's turn within the last turn. None otherwise, or where the pool takes no turns.
    std::optional<std::uint64_t> TurnFor(const std::string& account, Clock::time_point now,
                                         const std::function<bool(std::uint64_t)>& hasHadItsTurn);
    /// The account's holding went to another's turn at `now`: it sits the next turn out.
    void TurnedOut(const std::string& account, Clock::time_point now);
    /// What the account holds.
    size_t HeldBy(const std::string& account) const;

private:
    /// Holdings looked at for one newcomer's turn, the idlest first.
    static constexpr size_t MostLookedAt = 32;

    void ForgetTurnsBefore(Clock::time_point when);

    const size_t _Needs;
    const Clock::duration _Turn;
    /// Every holding of an account, idlest first.
    std::set<std::pair<Clock::time_point, std::uint64_t>> _Idlest;
    /// The accounts that gave a place up to another's turn, when they last did, and those times in order: each such
    /// place had been held a turn, so they are no more than the pool's places over the last turn.
    std::unordered_map<std::string, Clock::time_point> _SittingOut;
    std::deque<std::pair<Clock::time_point, std::string>> _TurnsOut;
    /// Each account's holdings, idlest first, and the accounts by how many they hold.
    std::unordered_map<std::string, std::set<std::pair<Clock::time_point, std::uint64_t>>> _Accounts;
    std::set<std::pair<size_t, std::string>> _BySize;
};

} // namespace server
