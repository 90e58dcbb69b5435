#pragma once

#include <algorithm>
#include <array>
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
/// account holds nothing takes the place of an account that has had its turn, which then sits the next turn out. An
/// account's turn runs from when it came to hold places, however often it opens them again or rests meanwhile: when it
/// came is remembered for far longer than a turn (`Memory`), so that a crowd that reopens its places as fast as it
/// likes, or rests a turn between holdings, has had its turn all the same, and only new accounts take new turns. A
/// holding that may not go to a turn for a while (its account within its turn; one that its owner holds back, as in
/// play or not yet answered) stands out of the turns' order until then, so that a newcomer's turn goes to the idlest
/// holding that may go however many may not: a newcomer looks at a holding once each time its reason to stay may have
/// ended, and at a few at most beside those. A holding may stand in one of two ranks (`Ranks`): a newcomer's turn goes
/// only to a holding of the rank that it names, each rank in an order of its own, so that the owner can keep the
/// holdings of a higher rank from a lower one's newcomers without looking past them. The owner keeps the holdings'
/// times, and guards this with its own lock.
class AccountHoldings
{
public:
    using Clock = std::chrono::steady_clock;

    /// How long the pool remembers when an account came to hold places after it holds none. New accounts are made at
    /// 20,000 an hour at most, all clients together (`ClientBounds::NewAccountsAnHour`): a crowd that wants fresh turns
    /// needs a new account for each one, as many an hour as places times turns in an hour.
    static constexpr Clock::duration Memory = std::chrono::hours(1);

    /// `needs` is the places that an account holds whatever the pool holds; 0 counts no accounts. `turn` is an
    /// account's turn, and how long one whose place went to another's turn waits before it takes one itself; 0 takes
    /// no turns. `memory` is how long when an account came is remembered once it holds nothing.
    explicit AccountHoldings(size_t needs, Clock::duration turn = {}, Clock::duration memory = Memory)
        : _Needs(needs), _Turn(turn), _Memory(memory)
    {
    }

    /// The ranks that a holding may stand in for turns (`Hold`, `TurnFor`).
    static constexpr size_t Ranks = 2;

    /// Counts `id` toward `account`, as active at `touched`, in the turns' order of `rank` (below `Ranks`); an empty
    /// account is none, and counts nowhere.
    void Hold(const std::string& account, std::uint64_t id, Clock::time_point touched, std::uint8_t rank = 0);
    /// Takes back what `Hold` counted, given the same account and time.
    void Release(const std::string& account, std::uint64_t id, Clock::time_point touched);
    /// Marks `id` as active at `to` rather than at `from`, whatever holds it back from the turns.
    void Touch(const std::string& account, std::uint64_t id, Clock::time_point from, Clock::time_point to);
    /// Keeps a holding out of the turns' order until `until` (`Clock::time_point::max()`: until the owner calls this
    /// again), when `TurnFor` judges it again; `Clock::time_point::min()` puts it back at once.
    void HoldBack(std::uint64_t id, Clock::time_point until);
    /// The holding that gives way in a full pool to a newcomer of `account`: where that account holds its needs
    /// already, its own idlest, so that a player's fresh holding takes the place of its stalest; otherwise the idlest
    /// of the account that holds the most, where that one holds more than its needs. None where every account holds
    /// within its needs: the networks' shares decide then.
    std::optional<std::uint64_t> Surplus(const std::string& account) const;
    /// Whether the account has held places for a turn by `now`, counting from when it came to hold them, a gap shorter
    /// than a turn counted as held. Always where the pool takes no turns; never for one that holds nothing.
    bool HasHadItsTurn(const std::string& account, Clock::time_point now) const;
    /// When the account's turn is over, counting from when it came to hold places: `Clock::time_point::min()` where the
    /// pool takes no turns, `Clock::time_point::max()` for one that holds nothing or is none.
    Clock::time_point TurnEndsFor(const std::string& account) const;
    /// From when the owner lets a holding go to a turn, as things stand: `Clock::time_point::max()` until it holds it
    /// back no more (`HoldBack`).
    using MayGoFrom = std::function<Clock::time_point(std::uint64_t id)>;
    /// Where no account holds more than its needs: the idlest holding of `rank` that `mayGoFrom` lets go by `now` and
    /// whose account has had its turn, whose place a newcomer of `account` takes in turn, provided that account holds
    /// nothing and has not given a place up to another's turn within the last turn; that holding's account then sits
    /// the next turn out. None otherwise, or where the pool takes no turns. Each holding found that may not go yet
    /// leaves the order until it may, and the held back whose time has come are judged again, at most `MostJudged` of
    /// them.
    std::optional<std::uint64_t> TurnFor(const std::string& account, Clock::time_point now, const MayGoFrom& mayGoFrom,
                                         std::uint8_t rank = 0);
    /// How long it is remembered that an account asked again in haste after a refusal of its newcomer (`Refused`).
    static constexpr Clock::duration RefusalMemory = std::chrono::seconds(10);
    /// How soon after a refusal an account asks in haste where it asks again, or is refused again. The game asks again
    /// only once its player has closed the refusal's dialog (`MultiMenuAssistant::_TerminateOnError`): the dialog takes
    /// no press until it has opened, in 0.25 s, and its answer runs once it has closed, in 0.15 s (its canvases in
    /// content/ui/common/dialog.lua, `CanvasGroupManager::_ApplyInteraction`, `Dialog::OnFrame`). Then the player
    /// presses the menu's button again, or, refused a random room, the "部屋作成" dialog's, as long again
    /// (`MultiQuestMenu::_OnJoinRoomFailRandom`), and the game asks the API for its matching keys before it connects
    /// (`MultiMenuAssistant::_CreateRoomSetupMatchingServer`). So the game takes 0.4 s and a press or two at the least,
    /// a quick player about a second, which leaves room for a slow server's answer between a crowd's asks at once. A
    /// player quicker than this ranks with the crowd for `RefusalMemory`, as every refused player did before.
    static constexpr Clock::duration RetryPause = std::chrono::seconds(1);
    /// The accounts whose refusals are remembered at most, the oldest forgotten first: some 150 bytes each, twice for
    /// one that asked in haste.
    static constexpr size_t MostRefusalsRemembered = 16384;
    /// Remembers that a newcomer of `account` found no place at `now`.
    void Refused(const std::string& account, Clock::time_point now);
    /// Whether the account stands as refused lately at `now` (`LinePlace::WasRefused`): it asked in haste after a
    /// refusal within `RefusalMemory`, or was refused within `RetryPause`.
    bool WasRefusedLately(const std::string& account, Clock::time_point now) const;
    /// Where a newcomer of `account` that finds no place stands among those waiting for a turn, the first first: one
    /// whose account has not asked in haste after a refusal within `RefusalMemory` (`RetryPause`), then one that does
    /// not sit this turn out, then one whose account has had no turn yet, then one whose place went to another's turn
    /// longest ago, or never. So a crowd that asks again as soon as it is refused stands after a player who asks once,
    /// or again after the game's dialog, however new the crowd's accounts; and one that sits this turn out waits in the
    /// line for its end rather than being refused at once (it takes no turn until then: `TurnFor`). None where it may
    /// take no turn: the pool takes none, or the account is none or holds places.
    struct LinePlace
    {
        bool WasRefused = false;
        bool SitsOut = false;
        bool HasHadATurn = false;
        Clock::time_point GaveWay = Clock::time_point::min();

        auto operator<=>(const LinePlace&) const = default;
    };
    std::optional<LinePlace> LinePlaceOf(const std::string& account, Clock::time_point now) const;
    /// How long when an account came is remembered once it holds nothing.
    Clock::duration Remembers() const { return _Memory; }
    /// What the account holds.
    size_t HeldBy(const std::string& account) const;
    /// Whether the account came to hold places less than a turn before `now`, or has held none within the memory: a
    /// player that has just come, not one that has held its places for a turn however often it opened them again or
    /// rested meanwhile. Never where the pool takes no turns.
    bool IsWithinItsFirstTurn(const std::string& account, Clock::time_point now) const;
    /// The accounts remembered beside those that hold places: those that held some within the memory, and those that
    /// gave one up to another's turn within the last turn, and those refused or hasty lately, each once for each
    /// however often it came and went; some 190 bytes an account with its name (3.6 MB for an hour of 20,000 new
    /// accounts). Each is kept in a table and in the order that forgets it, and is counted by whichever of the two
    /// holds more, so that neither grows unseen.
    size_t Remembered() const
    {
        const size_t since = std::max(_Since.size(), _Remembering.size());
        const size_t sittingOut = std::max(_SittingOut.At.size(), _SittingOut.ByTime.size());
        const size_t refused =
            std::max(_Refused.At.size(), _Refused.ByTime.size()) + std::max(_Hasty.At.size(), _Hasty.ByTime.size());
        return (_Turn > Clock::duration::zero() ? since - std::min(since, _Accounts.size()) : 0) + sittingOut + refused;
    }

    /// Holdings in the turns' order looked at for one newcomer's turn, the idlest first, and held back ones whose time
    /// has come judged again for it; those left wait for the next newcomer, out of the order meanwhile.
    static constexpr size_t MostLookedAt = 32;
    static constexpr size_t MostJudged = 256;

private:
    struct Holding
    {
        std::string Account;
        Clock::time_point Touched;
        /// Out of the turns' order until then; `Clock::time_point::min()` for one in it.
        Clock::time_point HeldBackUntil = Clock::time_point::min();
        /// The order of turns that it stands in; it fills what the block leaves over, and costs nothing.
        std::uint8_t Rank = 0;
    };

    /// When each of some accounts did something, and the same in the order of those times.
    struct Marks
    {
        std::unordered_map<std::string, Clock::time_point> At;
        std::set<std::pair<Clock::time_point, std::string>> ByTime;

        void Set(const std::string& account, Clock::time_point at);
        /// Forgets the marks made by `then`.
        void ForgetBefore(Clock::time_point then);
    };

    void ForgetBefore(Clock::time_point now);
    /// When a holding may go to a turn: when its owner lets it, once its account has had its turn.
    Clock::time_point FreeFrom(std::uint64_t id, const Holding& holding, const MayGoFrom& mayGoFrom) const;
    /// Puts a holding in the turns' order, or holds it back until `until`.
    void Place(std::uint64_t id, Holding& holding, Clock::time_point until);
    void Unplace(std::uint64_t id, const Holding& holding);

    const size_t _Needs;
    const Clock::duration _Turn;
    const Clock::duration _Memory;
    /// Each account's holdings, and the accounts by how many they hold.
    std::unordered_map<std::string, std::set<std::pair<Clock::time_point, std::uint64_t>>> _Accounts;
    std::set<std::pair<size_t, std::string>> _BySize;
    /// Where the pool takes turns, every holding with its account, those in the turns' order of each rank idlest first,
    /// and those held back from it by when they are to be judged again.
    std::unordered_map<std::uint64_t, Holding> _Holdings;
    std::array<std::set<std::pair<Clock::time_point, std::uint64_t>>, Ranks> _Idlest;
    std::set<std::pair<Clock::time_point, std::uint64_t>> _HeldBack;
    /// Since when each account has held places, and when a place of its last went to another's turn, one entry an
    /// account in the order of `_Remembering`, each looked at a memory after it was last put there: forgotten if the
    /// account holds nothing then, put back otherwise.
    struct Came
    {
        Clock::time_point Since;
        Clock::time_point GaveWay = Clock::time_point::min();
    };
    std::unordered_map<std::string, Came> _Since;
    std::deque<std::pair<Clock::time_point, std::string>> _Remembering;
    /// The accounts that gave a place up to another's turn, each marked once at its latest, forgotten a turn after;
    /// those whose newcomers were refused, forgotten `RetryPause` after; and those refused again in haste, forgotten
    /// `RefusalMemory` after.
    Marks _SittingOut;
    Marks _Refused;
    Marks _Hasty;
};

} // namespace server
