/*
 * Books a pool's places by account and picks the holding that gives way to a newcomer; the one
 * picked stays counted until `Release`. `Surplus` looks for a place beyond an account's needs, and
 * where there is none `TurnFor` looks for one whose account has had its turn. With turns on, each
 * holding stands in exactly one of `_Idlest` and `_HeldBack`, moved by `Place` and `Unplace`. The
 * ordered sets are keyed by values kept elsewhere too, so an entry leaves under its old value
 * before that value changes. Times come from the caller, and old marks are dropped only as `Hold`,
 * `Refused` and `TurnFor` run.
 */
#include "server/core/AccountHoldings.h"

#include <algorithm>

namespace server
{

void AccountHoldings::Hold(const std::string& account, std::uint64_t id, Clock::time_point touched, std::uint8_t rank)
{
    if (account.empty() || _Needs == 0)
        return;
    // This makes an empty entry for a new account. `ForgetBefore` takes an empty entry as holding
    // nothing, so an account whose memory has run out is forgotten below and starts a fresh turn.
    auto& places = _Accounts[account];
    if (places.empty() && _Turn > Clock::duration::zero())
    {
        // One that comes back within the memory of its coming goes on with the turn it had, or has had.
        ForgetBefore(touched);
        if (_Since.try_emplace(account, Came{.Since = touched}).second)
            _Remembering.emplace_back(touched, account);
    }
    _BySize.erase({places.size(), account});
    places.emplace(touched, id);
    _BySize.emplace(places.size(), account);
    if (_Turn > Clock::duration::zero())
    {
        // A holding of an account within its turn stands out of the order until the turn is over.
        Holding& holding =
            _Holdings[id] = {.Account = account, .Touched = touched, .Rank = std::min<std::uint8_t>(rank, Ranks - 1)};
        // With a turn of 60 s, an account that came at 0 s and holds again at 40 s is held back
        // until 60 s; one that returns at 300 s, still remembered, enters the order at once. The
        // entry exists, since `ForgetBefore` keeps it while the account holds places.
        const auto turnOver = _Since.at(account).Since + _Turn;
        Place(id, holding, turnOver > touched ? turnOver : Clock::time_point::min());
    }
}

void AccountHoldings::Release(const std::string& account, std::uint64_t id, Clock::time_point touched)
{
    const auto found = account.empty() ? _Accounts.end() : _Accounts.find(account);
    if (found == _Accounts.end())
        return;
    // The count is part of the key, so the pair goes before the count changes and is put back with
    // the new one. A `touched` that differs from the counted one would leave the place in the
    // account's set.
    _BySize.erase({found->second.size(), account});
    found->second.erase({touched, id});
    if (const auto holding = _Holdings.find(id); holding != _Holdings.end())
    {
        Unplace(id, holding->second);
        _Holdings.erase(holding);
    }
    if (!found->second.empty())
        return (void)_BySize.emplace(found->second.size(), account);
    // The entry goes with its last place, because `TurnFor`, `TurnEndsFor` and `LinePlaceOf` read
    // its mere presence as holding places. `_Since` stays, so the turn runs on through the gap.
    _Accounts.erase(found);
}

void AccountHoldings::Touch(const std::string& account, std::uint64_t id, Clock::time_point from, Clock::time_point to)
{
    const auto holding = _Holdings.find(id);
    const auto places = account.empty() ? _Accounts.end() : _Accounts.find(account);
    if (holding == _Holdings.end() || places == _Accounts.end())
    {
        // Read before `Release`, which erases the holding. Without turns no holding is ever
        // recorded, so each touch comes this way.
        const std::uint8_t rank = holding == _Holdings.end() ? 0 : holding->second.Rank;
        Release(account, id, from);
        return Hold(account, id, to, rank);
    }
    places->second.erase({from, id});
    places->second.emplace(to, id);
    Unplace(id, holding->second);
    holding->second.Touched = to;
    // The number of places is unchanged, so `_BySize` needs no update, and the time that it is
    // held back until carries over.
    Place(id, holding->second, holding->second.HeldBackUntil);
}

void AccountHoldings::HoldBack(std::uint64_t id, Clock::time_point until)
{
    const auto holding = _Holdings.find(id);
    if (holding == _Holdings.end())
        return;
    Unplace(id, holding->second);
    // Nor does it stand in the order before its account's turn is over.
    const auto since = _Since.find(holding->second.Account);
    // No current time is given, so the turn's end is compared with the last touch. A time already
    // past may result: the holding then waits in `_HeldBack` until a `TurnFor` judges it.
    if (since != _Since.end() && since->second.Since + _Turn > holding->second.Touched)
        until = std::max(until, since->second.Since + _Turn);
    Place(id, holding->second, until);
}

void AccountHoldings::Place(std::uint64_t id, Holding& holding, Clock::time_point until)
{
    holding.HeldBackUntil = until;
    if (until == Clock::time_point::min())
        _Idlest[holding.Rank].emplace(holding.Touched, id);
    else
        _HeldBack.emplace(until, id);
}

void AccountHoldings::Unplace(std::uint64_t id, const Holding& holding)
{
    // Finds the entry by the holding's present fields, so it must run before `Touched`,
    // `HeldBackUntil` or `Rank` is changed.
    if (holding.HeldBackUntil == Clock::time_point::min())
        _Idlest[holding.Rank].erase({holding.Touched, id});
    else
        _HeldBack.erase({holding.HeldBackUntil, id});
}

AccountHoldings::Clock::time_point AccountHoldings::FreeFrom(std::uint64_t id, const Holding& holding,
                                                             const MayGoFrom& mayGoFrom) const
{
    const auto since = _Since.find(holding.Account);
    const auto turnOver = since != _Since.end() ? since->second.Since + _Turn : Clock::time_point::max();
    return std::max(turnOver, mayGoFrom(id));
}

std::optional<std::uint64_t> AccountHoldings::Surplus(const std::string& account) const
{
    if (_Needs == 0)
        return std::nullopt;
    // Reaching the needs is enough here, as the newcomer would be one more: with needs of 2, an
    // account holding 2 gives up its own idlest, while another account must hold 3. Being held
    // back from turns does not count here.
    if (const auto own = account.empty() ? _Accounts.end() : _Accounts.find(account);
        own != _Accounts.end() && own->second.size() >= _Needs)
        return own->second.begin()->second;
    if (_BySize.empty() || _BySize.rbegin()->first <= _Needs)
        return std::nullopt;
    return _Accounts.at(_BySize.rbegin()->second).begin()->second;
}

bool AccountHoldings::HasHadItsTurn(const std::string& account, Clock::time_point now) const
{
    const auto over = TurnEndsFor(account);
    // `max()` means that no turn is running, so it is ruled out even for a `now` that equals it.
    return over != Clock::time_point::max() && now >= over;
}

AccountHoldings::Clock::time_point AccountHoldings::TurnEndsFor(const std::string& account) const
{
    if (_Turn <= Clock::duration::zero())
        return Clock::time_point::min();
    const auto since = _Accounts.contains(account) ? _Since.find(account) : _Since.end();
    return since != _Since.end() ? since->second.Since + _Turn : Clock::time_point::max();
}

std::optional<AccountHoldings::LinePlace> AccountHoldings::LinePlaceOf(const std::string& account,
                                                                       Clock::time_point now) const
{
    if (_Needs == 0 || _Turn <= Clock::duration::zero() || account.empty() || _Accounts.contains(account))
        return std::nullopt;
    const auto out = _SittingOut.At.find(account);
    // Nothing is pruned in a const method, so the mark's age is tested here, with the same bound
    // as in `Marks::ForgetBefore`: a mark exactly a turn old no longer counts.
    const bool sitsOut = out != _SittingOut.At.end() && out->second > now - _Turn;
    const bool wasRefused = WasRefusedLately(account, now);
    const auto came = _Since.find(account);
    if (came == _Since.end())
        return LinePlace{.WasRefused = wasRefused, .SitsOut = sitsOut};
    return LinePlace{.WasRefused = wasRefused,
                     .SitsOut = sitsOut,
                     .HasHadATurn = came->second.Since + _Turn <= now,
                     .GaveWay = came->second.GaveWay};
}

bool AccountHoldings::WasRefusedLately(const std::string& account, Clock::time_point now) const
{
    if (const auto hasty = _Hasty.At.find(account); hasty != _Hasty.At.end() && hasty->second > now - RefusalMemory)
        return true;
    const auto refused = _Refused.At.find(account);
    return refused != _Refused.At.end() && refused->second > now - RetryPause;
}

void AccountHoldings::Refused(const std::string& account, Clock::time_point now)
{
    if (_Needs == 0 || _Turn <= Clock::duration::zero() || account.empty())
        return;
    ForgetBefore(now);
    // Compared before `Set` overwrites the last refusal. Refusals at 0 s and 0.4 s mark the
    // account hasty until 10.4 s; at 0 s and 1 s they do not.
    if (const auto last = _Refused.At.find(account); last != _Refused.At.end() && last->second > now - RetryPause)
        _Hasty.Set(account, now);
    _Refused.Set(account, now);
    // One call adds at most one account to each table, so dropping the oldest once keeps the
    // bound.
    for (Marks* marks : {&_Refused, &_Hasty})
        if (marks->At.size() > MostRefusalsRemembered)
        {
            marks->At.erase(marks->ByTime.begin()->second);
            marks->ByTime.erase(marks->ByTime.begin());
        }
}

bool AccountHoldings::IsWithinItsFirstTurn(const std::string& account, Clock::time_point now) const
{
    if (_Needs == 0 || _Turn <= Clock::duration::zero() || account.empty())
        return false;
    const auto since = _Since.find(account);
    return since == _Since.end() || now - since->second.Since < _Turn;
}

std::optional<std::uint64_t> AccountHoldings::TurnFor(const std::string& account, Clock::time_point now,
                                                      const MayGoFrom& mayGoFrom, std::uint8_t rank)
{
    // A surplus place goes before any turn, so none is given while `Surplus` finds one.
    if (_Needs == 0 || _Turn <= Clock::duration::zero() || account.empty() || _Accounts.contains(account) ||
        Surplus(account))
        return std::nullopt;
    ForgetBefore(now);
    // Presence alone decides, which holds only because `ForgetBefore` has just dropped the marks a
    // turn old.
    if (_SittingOut.At.contains(account))
        return std::nullopt;
    // The held back whose time has come are judged again: back in the order, or held back until their next time.
    for (size_t judged = 0; judged < MostJudged && !_HeldBack.empty() && _HeldBack.begin()->first <= now; ++judged)
    {
        const std::uint64_t id = _HeldBack.begin()->second;
        Holding& holding = _Holdings.at(id);
        _HeldBack.erase(_HeldBack.begin());
        const auto from = FreeFrom(id, holding, mayGoFrom);
        // One held back again gets a time after `now`, so this loop does not meet it twice.
        Place(id, holding, from <= now ? Clock::time_point::min() : from);
    }
    const auto& idlest = _Idlest[std::min<std::uint8_t>(rank, Ranks - 1)];
    for (size_t looked = 0; looked < MostLookedAt && !idlest.empty(); ++looked)
    {
        const std::uint64_t id = idlest.begin()->second;
        Holding& holding = _Holdings.at(id);
        // Asked again even for those in the order, since the owner's answer or the account's turn
        // may have changed since it was placed.
        if (const auto from = FreeFrom(id, holding, mayGoFrom); from > now)
        {
            // Held back without the owner's word: it leaves the order until it may go.
            Unplace(id, holding);
            Place(id, holding, from);
            continue;
        }
        _SittingOut.Set(holding.Account, now);
        // The entry exists: without one `FreeFrom` gives `max()`, and the holding would have been
        // passed over. The holding itself stays in the order until the caller releases it.
        _Since.at(holding.Account).GaveWay = now;
        return id;
    }
    return std::nullopt;
}

void AccountHoldings::Marks::ForgetBefore(Clock::time_point then)
{
    while (!ByTime.empty() && ByTime.begin()->first <= then)
    {
        At.erase(ByTime.begin()->second);
        ByTime.erase(ByTime.begin());
    }
}

void AccountHoldings::Marks::Set(const std::string& account, Clock::time_point at)
{
    const auto [found, isNew] = At.try_emplace(account, at);
    if (!isNew)
    {
        // Erased by its old time first, so that each account keeps a single entry in `ByTime`; a
        // stale one would later forget the newer mark.
        ByTime.erase({found->second, account});
        found->second = at;
    }
    ByTime.emplace(at, account);
}

void AccountHoldings::ForgetBefore(Clock::time_point now)
{
    _SittingOut.ForgetBefore(now - _Turn);
    _Refused.ForgetBefore(now - RetryPause);
    _Hasty.ForgetBefore(now - RefusalMemory);
    // An account that still holds places is looked at again a memory later; one pass puts each back once at most.
    for (size_t left = _Remembering.size(); left > 0 && _Remembering.front().first <= now - _Memory; --left)
    {
        std::string account = std::move(_Remembering.front().second);
        _Remembering.pop_front();
        if (const auto held = _Accounts.find(account); held != _Accounts.end() && !held->second.empty())
            _Remembering.emplace_back(now, std::move(account));
        else
            _Since.erase(account);
    }
}

size_t AccountHoldings::HeldBy(const std::string& account) const
{
    const auto found = _Accounts.find(account);
    return found != _Accounts.end() ? found->second.size() : 0;
}

} // namespace server
