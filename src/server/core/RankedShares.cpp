/*
 * Shares one pool between two `FairShare`s, one for each rank, under a single mutex that the
 * methods ending in `Locked` expect to be held. The rank recorded for an id tells which of the two
 * holds it, and the order, serial and account tables follow it through admission, raising and
 * release. Whatever the higher rank takes comes off the lower rank's size, so the two are resized
 * together. A displaced id has already left the tables when the caller learns of it.
 */
#include "server/core/RankedShares.h"

namespace server
{

// A pool of 64 keeps 2 places in reserve and lets the higher rank hold 62. A pool of 1 leaves the
// higher rank none: `_Higher` is still built with a size of 1, but `Admit` and `Raise` then never
// put anything in it.
RankedShares::RankedShares(size_t size, FairShare::Displacing displacing, FairShare::Turns turns)
    : _Size(size), _MostRanked(size > ReserveOf(size) ? size - ReserveOf(size) : 0),
      _Lower(size, {}, displacing, turns), _Higher(std::max<size_t>(_MostRanked, 1), {}, displacing, turns)
{
}

void RankedShares::ResizeLowerLocked()
{
    // With 10 of 64 places held by the higher rank, the lower may hold 54. The minimum keeps the
    // unsigned subtraction from wrapping below zero.
    _Lower.SetSize(_Size - std::min(_Size, _Higher.Held()));
}

// One serial keys all the lower rank's orders, so finding it by id is enough to clear each. The
// share and the rank are left to the caller.
void RankedShares::ForgetLowerLocked(std::uint64_t id)
{
    if (const auto serial = _LowerSerials.find(id); serial != _LowerSerials.end())
    {
        _LowerOrder.erase(serial->second);
        _UnshownOrder.erase(serial->second);
        _UnshownAnswered.erase(serial->second);
        _LowerSerials.erase(serial);
    }
}

void RankedShares::HoldAccountLocked(std::uint64_t id, const std::string& account, Clock::time_point touched)
{
    if (account.empty())
        return;
    _Accounts.Hold(account, id, touched);
    // The time is kept because `_Accounts` is given it again when the holding is released.
    _AccountOf[id] = {account, touched};
}

// Leaves `_Ranks` alone, so callers erase the rank themselves; `Release` relies on this to keep
// its iterator valid.
void RankedShares::ReleaseHigherLocked(std::uint64_t id)
{
    _Higher.Release(id);
    if (const auto held = _AccountOf.find(id); held != _AccountOf.end())
    {
        _Accounts.Release(held->second.first, id, held->second.second);
        _AccountOf.erase(held);
    }
}

std::optional<std::uint64_t> RankedShares::AccountSurplusLocked(const std::string& account) const
{
    // While the higher rank has room left, no account has to give anything up.
    if (_Higher.Held() < _MostRanked)
        return std::nullopt;
    return _Accounts.Surplus(account);
}

RankedShares::Admission RankedShares::Admit(const Party& party, std::uint64_t id, Clock::time_point now, int rank,
                                            bool replacingOwn, const std::string& account, bool shownLately)
{
    const std::scoped_lock lock(_Mutex);
    // An id admitted again starts afresh: its old place goes first, and it joins the end of the
    // order under a new serial.
    if (_Ranks.contains(id))
    {
        _Lower.Release(id);
        ReleaseHigherLocked(id);
        _Ranks.erase(id);
        ForgetLowerLocked(id);
    }
    ResizeLowerLocked();
    Admission admission;
    if (rank <= 0 || _MostRanked == 0)
    {
        // Where the shares would give up one that came from where a token was shown lately, or the newcomer came so
        // itself, the oldest that did not goes first, one that is being answered last.
        std::optional<std::uint64_t> unshown;
        if (_Lower.Held() >= _Lower.Size() && !(_UnshownOrder.empty() && _UnshownAnswered.empty()))
        {
            const std::optional<std::uint64_t> victim = _Lower.VictimOf(party);
            const auto isUnshown = [this](std::uint64_t serial) {
                return _UnshownOrder.contains(serial) || _UnshownAnswered.contains(serial);
            };
            // Steps in for a newcomer shown lately, or when the shares would pick a victim that
            // was. An unshown victim is left to the shares.
            if (shownLately || (victim && !isUnshown(_LowerSerials.at(*victim))))
            {
                unshown = (_UnshownOrder.empty() ? _UnshownAnswered : _UnshownOrder).begin()->second;
                _Lower.Release(*unshown);
                _Ranks.erase(*unshown);
                ForgetLowerLocked(*unshown);
            }
        }
        admission = replacingOwn ? _Lower.AdmitReplacingOwn(party, id, now) : _Lower.Admit(party, id, now);
        // The place was freed by hand above, so the shares know nothing of it; the outcome is
        // rewritten to tell the caller which holding to end.
        if (unshown && admission.Admitted())
            admission = {Admission::Outcome::Displaced, *unshown, admission.isWithinShare};
        if (!admission.Admitted())
            return admission;
        // The one removed by hand has been forgotten already; only a victim that the shares chose
        // still has entries here.
        if (admission.outcome == Admission::Outcome::Displaced && admission.displaced != unshown.value_or(0))
        {
            _Ranks.erase(admission.displaced);
            ForgetLowerLocked(admission.displaced);
        }
        _Ranks[id] = 0;
        _LowerOrder.emplace(_NextSerial, id);
        if (!shownLately)
            _UnshownOrder.emplace(_NextSerial, id);
        _LowerSerials[id] = _NextSerial++;
        return admission;
    }
    // Within what the higher rank may hold, a place is free or the lower rank holds one, its oldest given up.
    std::optional<std::uint64_t> displaced;
    // With 40 higher and 24 lower holdings in a pool of 64, the next of the higher rank takes the
    // oldest of the 24, whoever its party is.
    if (_Higher.Held() < _MostRanked && _Lower.Held() + _Higher.Held() >= _Size && !_LowerOrder.empty())
    {
        displaced = _LowerOrder.begin()->second;
        _Lower.Release(*displaced);
        _Ranks.erase(*displaced);
        ForgetLowerLocked(*displaced);
    }
    // Else an account's surplus gives way before any network's share is weighed.
    if (!displaced && _Lower.Held() + _Higher.Held() >= _Size)
        if ((displaced = AccountSurplusLocked(account)))
        {
            ReleaseHigherLocked(*displaced);
            _Ranks.erase(*displaced);
        }
    // The account becomes the narrowest level, within the party's address.
    const Party holder = account.empty() ? party : party.WithAccount(account);
    if (_Lower.Held() + _Higher.Held() < _Size && _Higher.Held() < _MostRanked)
    {
        admission = _Higher.Admit(holder, id, now);
        if (displaced)
            admission = {Admission::Outcome::Displaced, *displaced, admission.isWithinShare};
    }
    else
        admission = _Higher.Admit(holder, id, now);
    if (admission.Admitted())
    {
        if (admission.outcome == Admission::Outcome::Displaced && admission.displaced != displaced.value_or(0))
        {
            ReleaseHigherLocked(admission.displaced);
            _Ranks.erase(admission.displaced);
        }
        _Ranks[id] = 1;
        HoldAccountLocked(id, account, now);
    }
    // A place gained by the higher rank is one less for the lower.
    ResizeLowerLocked();
    return admission;
}

std::optional<std::uint64_t> RankedShares::Raise(const Party& party, std::uint64_t id, Clock::time_point now,
                                                 const std::string& account)
{
    const std::scoped_lock lock(_Mutex);
    const auto held = _Ranks.find(id);
    if (held == _Ranks.end() || held->second != 0 || _MostRanked == 0)
        return std::nullopt;
    // It keeps how idle it was.
    const Clock::time_point touched = _Lower.TouchedAt(id).value_or(now);
    // The same nesting as in `Admit`, so that a raised holding is weighed like one admitted at the
    // higher rank.
    const Party holder = account.empty() ? party : party.WithAccount(account);
    std::uint64_t displaced = 0;
    if (_Higher.Held() >= _MostRanked)
    {
        // An account beyond its needs holds more only while there is room: its newcomer takes no place, not even its
        // own idlest, or a crowd of its connections reopened as they are cut would turn the pool over for nothing.
        if (!account.empty() && _Accounts.HeldBy(account) > PlacesPerAccount)
            return std::nullopt;
        std::optional<std::uint64_t> victim = AccountSurplusLocked(account);
        if (!victim)
            victim = _Higher.VictimOf(holder);
        if (!victim)
            return std::nullopt;
        displaced = *victim;
        ReleaseHigherLocked(displaced);
        _Ranks.erase(displaced);
    }
    // Leaves the lower rank before joining the higher, so the pool never counts it twice.
    _Lower.Release(id);
    ForgetLowerLocked(id);
    _Higher.Admit(holder, id, touched);
    // `held` is still valid: erasing the displaced id from an unordered map leaves iterators to
    // other entries alone.
    held->second = 1;
    HoldAccountLocked(id, account, touched);
    ResizeLowerLocked();
    return displaced;
}

bool RankedShares::FindsNoPlace(const std::string& account) const
{
    const std::scoped_lock lock(_Mutex);
    // The same test by which `Raise` turns an account away: in a full rank, an account with 4
    // places may still be given one, and one with 5 is not.
    return !account.empty() && _Higher.Held() >= _MostRanked && _Accounts.HeldBy(account) > PlacesPerAccount;
}

bool RankedShares::IsWithinNeeds(const std::string& account) const
{
    const std::scoped_lock lock(_Mutex);
    // Unlike `FindsNoPlace`, this does not ask whether the rank is full.
    return account.empty() || _Accounts.HeldBy(account) <= PlacesPerAccount;
}

int RankedShares::RankOf(std::uint64_t id) const
{
    const std::scoped_lock lock(_Mutex);
    const auto held = _Ranks.find(id);
    // An id that is not held looks the same as one of the lower rank.
    return held == _Ranks.end() ? 0 : held->second;
}

void RankedShares::Touch(std::uint64_t id, Clock::time_point now)
{
    const std::scoped_lock lock(_Mutex);
    const auto held = _Ranks.find(id);
    if (held == _Ranks.end())
        return;
    if (held->second == 0)
    {
        // An unshown holding being answered moves to the end of the line of those that give way to a newcomer from
        // where a token was shown lately, and back to its place once it waits again.
        if (const auto serial = _LowerSerials.find(id); serial != _LowerSerials.end())
        {
            const bool isAnswered = now == Clock::time_point::max();
            // The entry moves with its serial, so it returns to its old place by age. A holding
            // shown lately is in neither map, and nothing moves.
            auto& from = isAnswered ? _UnshownOrder : _UnshownAnswered;
            if (auto unshown = from.extract(serial->second))
                (isAnswered ? _UnshownAnswered : _UnshownOrder).insert(std::move(unshown));
        }
        return _Lower.Touch(id, now);
    }
    _Higher.Touch(id, now);
    if (const auto account = _AccountOf.find(id); account != _AccountOf.end())
    {
        // Taken out under the time it was held with, then held again under the new one, which is
        // recorded for the next release.
        _Accounts.Release(account->second.first, id, account->second.second);
        _Accounts.Hold(account->second.first, id, now);
        account->second.second = now;
    }
}

bool RankedShares::Release(std::uint64_t id)
{
    const std::scoped_lock lock(_Mutex);
    const auto held = _Ranks.find(id);
    if (held == _Ranks.end())
        return false;
    if (held->second == 0)
    {
        _Lower.Release(id);
        ForgetLowerLocked(id);
    }
    else
        ReleaseHigherLocked(id);
    _Ranks.erase(held);
    // A place given back by the higher rank becomes room for the lower.
    ResizeLowerLocked();
    return true;
}

size_t RankedShares::Held() const
{
    const std::scoped_lock lock(_Mutex);
    return _Lower.Held() + _Higher.Held();
}

size_t RankedShares::HeldRanked() const
{
    const std::scoped_lock lock(_Mutex);
    return _Higher.Held();
}

} // namespace server
