#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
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
/// first. The owner keeps the holdings' times, and guards this with its own lock.
class AccountHoldings
{
public:
    using Clock = std::chrono::steady_clock;

    /// `needs` is the places that an account holds whatever the pool holds; 0 counts no accounts.
    explicit AccountHoldings(size_t needs) : _Needs(needs) {}

    /// Counts `id` toward `account`, as active at `touched`; an empty account is none, and counts nowhere.
    void Hold(const std::string& account, std::uint64_t id, Clock::time_point touched);
    /// Takes back what `Hold` counted, given the same account and time.
    void Release(const std::string& account, std::uint64_t id, Clock::time_point touched);
    /// The holding that gives way in a full pool to a newcomer of `account`: where that account holds its needs
    /// already, its own idlest, so that a player's fresh holding takes the place of its stalest; otherwise the idlest
    /// of the account that holds the most, where that one holds more than its needs. None where every account holds
    /// within its needs: the networks' shares decide then.
    std::optional<std::uint64_t> Surplus(const std::string& account) const;
    /// What the account holds.
    size_t HeldBy(const std::string& account) const;

private:
    const size_t _Needs;
    /// Each account's holdings, idlest first, and the accounts by how many they hold.
    std::unordered_map<std::string, std::set<std::pair<Clock::time_point, std::uint64_t>>> _Accounts;
    std::set<std::pair<size_t, std::string>> _BySize;
};

} // namespace server
