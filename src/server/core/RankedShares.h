#pragma once

#include "server/core/AccountHoldings.h"
#include "server/core/FairShare.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace server
{

/// A pool of a fixed size whose holdings stand in two ranks: those of clients that have shown who they are (a token
/// that the server accepts) and those of clients that have not. A holding of the higher rank always takes the place of
/// one of the lower, the oldest first, whatever their parties' shares, and is never given up to one of the lower; the
/// parties' fair shares (`FairShare`) and their turns decide only among the holdings of one rank, each rank's counted
/// apart. The higher rank holds at most the pool less its reserve, so that a client that has not yet shown who it is
/// always finds a place to show it in, however many of the higher rank hold the rest: a holding of the lower rank that
/// is raised once the higher holds all it may takes the place of one of the higher rank as their shares and turns say,
/// or stays where it is. Among the higher rank, a player's account is a party of its own across every network that it
/// comes from (`AccountHoldings`): it holds the few places that a player needs whatever the pool holds, beyond them
/// only while there is room, and its surplus, the idlest first, gives way to a newcomer of another account before any
/// network's share is weighed; a newcomer of an account that holds its needs takes the place of that account's idlest,
/// and one of an account beyond them finds no place.
class RankedShares
{
public:
    using Clock = FairShare::Clock;
    using Admission = FairShare::Admission;

    /// The places for the lower rank alone are a 32nd of the pool, one at least.
    static size_t ReserveOf(size_t size) { return std::max<size_t>(1, size / 32); }

    /// The places of the higher rank that an account holds whatever the pool holds: as many as the game opens to the
    /// server at once.
    static constexpr size_t PlacesPerAccount = 4;

    RankedShares(size_t size, FairShare::Displacing displacing = FairShare::Displacing::EndsIt,
                 FairShare::Turns turns = FairShare::Turns::ToTheNewest);
    RankedShares(const RankedShares&) = delete;
    RankedShares& operator=(const RankedShares&) = delete;

    /// Admits `id` for `party` at the rank given (0 or 1). Of the lower rank: into a free place, else as the lower
    /// rank's fair share says among its own holdings (and, where `replacingOwn`, in place of the party's own idlest
    /// there, as `FairShare::AdmitReplacingOwn`). Of the higher: into a free place within what the rank may hold, else
    /// in place of the lower rank's oldest, else of an account's surplus, else as the higher rank's fair share says,
    /// the party within its `account` where that names one. Whether the admitted party holds no more than its share is
    /// that of its rank. A newcomer of the lower rank `shownLately` comes from where a client of an account within its
    /// needs showed an accepted token a moment ago: in a full pool it takes the place of the lower rank's oldest
    /// holding that did not come so, one being answered (touched at `Clock::time_point::max()`) last, before the shares
    /// are weighed; and no newcomer takes the place of one that came so while the lower rank holds any that did not.
    /// The shares decide among the rest.
    Admission Admit(const Party& party, std::uint64_t id, Clock::time_point now, int rank = 0,
                    bool replacingOwn = false, const std::string& account = {}, bool shownLately = false);
    /// Raises a holding of the lower rank to the higher, which it keeps for as long as it is held. Nothing when it is
    /// not held, is raised already, or finds no place among the higher rank (it stays where it is); else what it
    /// displaced, if anything (0 for nothing), which the caller ends. It holds its place as `account`'s, where that
    /// names one.
    std::optional<std::uint64_t> Raise(const Party& party, std::uint64_t id, Clock::time_point now,
                                       const std::string& account = {});
    /// Whether an unranked holding of `account` finds no place among the higher rank, the account being beyond its
    /// needs in a full rank.
    bool FindsNoPlace(const std::string& account) const;
    /// Whether `account` holds no more of the higher rank than a player needs (any holds that little where it names
    /// none).
    bool IsWithinNeeds(const std::string& account) const;
    /// The rank of a holding, 0 when it is not held.
    int RankOf(std::uint64_t id) const;
    void Touch(std::uint64_t id, Clock::time_point now);
    bool Release(std::uint64_t id);
    /// The places held of both ranks, and those of the higher.
    size_t Held() const;
    size_t HeldRanked() const;
    size_t Size() const { return _Size; }

private:
    // Gives the lower rank the room that the higher leaves.
    void ResizeLowerLocked();
    void ForgetLowerLocked(std::uint64_t id);
    // Counts a holding of the higher rank toward its account, and takes it back.
    void HoldAccountLocked(std::uint64_t id, const std::string& account, Clock::time_point touched);
    void ReleaseHigherLocked(std::uint64_t id);
    // Of a full higher rank, the holding that gives way to a newcomer of `account` before the shares are weighed.
    std::optional<std::uint64_t> AccountSurplusLocked(const std::string& account) const;

    const size_t _Size;
    const size_t _MostRanked;
    mutable std::mutex _Mutex;
    FairShare _Lower;
    FairShare _Higher;
    std::unordered_map<std::uint64_t, int> _Ranks;
    // The lower rank's holdings in the order they came, which the higher rank's newcomers take the oldest of.
    std::map<std::uint64_t, std::uint64_t> _LowerOrder;
    std::unordered_map<std::uint64_t, std::uint64_t> _LowerSerials;
    // The lower rank's holdings that did not come from where a token was shown lately, in the order they came: those
    // that wait, and those being answered (touched at the end of time), which give way to such a newcomer last.
    std::map<std::uint64_t, std::uint64_t> _UnshownOrder;
    std::map<std::uint64_t, std::uint64_t> _UnshownAnswered;
    std::uint64_t _NextSerial = 0;
    AccountHoldings _Accounts{PlacesPerAccount};
    // The higher rank's holdings of accounts, with each one's account and when it was last active.
    std::unordered_map<std::uint64_t, std::pair<std::string, Clock::time_point>> _AccountOf;
};

} // namespace server
