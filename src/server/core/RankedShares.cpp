#include "server/core/RankedShares.h"

namespace server
{

RankedShares::RankedShares(size_t size, FairShare::Displacing displacing, FairShare::Turns turns)
    : _Size(size), _MostRanked(size > ReserveOf(size) ? size - ReserveOf(size) : 0),
      _Lower(size, {}, displacing, turns), _Higher(std::max<size_t>(_MostRanked, 1), {}, displacing, turns)
{
}

void RankedShares::ResizeLowerLocked()
{
    _Lower.SetSize(_Size - std::min(_Size, _Higher.Held()));
}

void RankedShares::ForgetLowerLocked(std::uint64_t id)
{
    if (const auto serial = _LowerSerials.find(id); serial != _LowerSerials.end())
    {
        _LowerOrder.erase(serial->second);
        _LowerSerials.erase(serial);
    }
}

RankedShares::Admission RankedShares::Admit(const Party& party, std::uint64_t id, Clock::time_point now, int rank,
                                            bool replacingOwn)
{
    const std::scoped_lock lock(_Mutex);
    if (_Ranks.contains(id))
    {
        _Lower.Release(id);
        _Higher.Release(id);
        _Ranks.erase(id);
        ForgetLowerLocked(id);
    }
    ResizeLowerLocked();
    Admission admission;
    if (rank <= 0 || _MostRanked == 0)
    {
        admission = replacingOwn ? _Lower.AdmitReplacingOwn(party, id, now) : _Lower.Admit(party, id, now);
        if (!admission.Admitted())
            return admission;
        if (admission.outcome == Admission::Outcome::Displaced)
        {
            _Ranks.erase(admission.displaced);
            ForgetLowerLocked(admission.displaced);
        }
        _Ranks[id] = 0;
        _LowerOrder.emplace(_NextSerial, id);
        _LowerSerials[id] = _NextSerial++;
        return admission;
    }
    // Within what the higher rank may hold, a place is free or the lower rank holds one, its oldest given up.
    std::optional<std::uint64_t> displaced;
    if (_Higher.Held() < _MostRanked && _Lower.Held() + _Higher.Held() >= _Size && !_LowerOrder.empty())
    {
        displaced = _LowerOrder.begin()->second;
        _Lower.Release(*displaced);
        _Ranks.erase(*displaced);
        ForgetLowerLocked(*displaced);
    }
    if (_Higher.Held() < _MostRanked && _Lower.Held() + _Higher.Held() < _Size)
    {
        admission = _Higher.Admit(party, id, now);
        if (displaced)
            admission = {Admission::Outcome::Displaced, *displaced, admission.isWithinShare};
    }
    else
        admission = _Higher.Admit(party, id, now);
    if (admission.Admitted())
    {
        if (admission.outcome == Admission::Outcome::Displaced && admission.displaced != displaced.value_or(0))
            _Ranks.erase(admission.displaced);
        _Ranks[id] = 1;
    }
    ResizeLowerLocked();
    return admission;
}

std::optional<std::uint64_t> RankedShares::Raise(const Party& party, std::uint64_t id, Clock::time_point now)
{
    const std::scoped_lock lock(_Mutex);
    const auto held = _Ranks.find(id);
    if (held == _Ranks.end() || held->second != 0 || _MostRanked == 0)
        return std::nullopt;
    // It keeps how idle it was.
    const Clock::time_point touched = _Lower.TouchedAt(id).value_or(now);
    std::uint64_t displaced = 0;
    if (_Higher.Held() >= _MostRanked)
    {
        const std::optional<std::uint64_t> victim = _Higher.VictimOf(party);
        if (!victim)
            return std::nullopt;
        displaced = *victim;
        _Higher.Release(displaced);
        _Ranks.erase(displaced);
    }
    _Lower.Release(id);
    ForgetLowerLocked(id);
    _Higher.Admit(party, id, touched);
    held->second = 1;
    ResizeLowerLocked();
    return displaced;
}

int RankedShares::RankOf(std::uint64_t id) const
{
    const std::scoped_lock lock(_Mutex);
    const auto held = _Ranks.find(id);
    return held == _Ranks.end() ? 0 : held->second;
}

void RankedShares::Touch(std::uint64_t id, Clock::time_point now)
{
    const std::scoped_lock lock(_Mutex);
    const auto held = _Ranks.find(id);
    if (held == _Ranks.end())
        return;
    (held->second == 0 ? _Lower : _Higher).Touch(id, now);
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
        _Higher.Release(id);
    _Ranks.erase(held);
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
