#include "server/core/AccountHoldings.h"

namespace server
{

void AccountHoldings::Hold(const std::string& account, std::uint64_t id, Clock::time_point touched)
{
    if (account.empty() || _Needs == 0)
        return;
    auto& places = _Accounts[account];
    _BySize.erase({places.size(), account});
    places.emplace(touched, id);
    _BySize.emplace(places.size(), account);
    _Idlest.emplace(touched, id);
}

void AccountHoldings::Release(const std::string& account, std::uint64_t id, Clock::time_point touched)
{
    const auto found = account.empty() ? _Accounts.end() : _Accounts.find(account);
    if (found == _Accounts.end())
        return;
    _BySize.erase({found->second.size(), account});
    found->second.erase({touched, id});
    _Idlest.erase({touched, id});
    if (found->second.empty())
        _Accounts.erase(found);
    else
        _BySize.emplace(found->second.size(), account);
}

std::optional<std::uint64_t> AccountHoldings::Surplus(const std::string& account) const
{
    if (_Needs == 0)
        return std::nullopt;
    if (const auto own = account.empty() ? _Accounts.end() : _Accounts.find(account);
        own != _Accounts.end() && own->second.size() >= _Needs)
        return own->second.begin()->second;
    if (_BySize.empty() || _BySize.rbegin()->first <= _Needs)
        return std::nullopt;
    return _Accounts.at(_BySize.rbegin()->second).begin()->second;
}

std::optional<std::uint64_t> AccountHoldings::TurnFor(const std::string& account, Clock::time_point now,
                                                      const std::function<bool(std::uint64_t)>& hasHadItsTurn)
{
    if (_Needs == 0 || _Turn <= Clock::duration::zero() || account.empty() || _Accounts.contains(account) ||
        (!_BySize.empty() && _BySize.rbegin()->first > _Needs))
        return std::nullopt;
    ForgetTurnsBefore(now - _Turn);
    if (_SittingOut.contains(account))
        return std::nullopt;
    size_t looked = 0;
    for (auto held = _Idlest.begin(); held != _Idlest.end() && looked < MostLookedAt; ++held, ++looked)
        if (hasHadItsTurn(held->second))
            return held->second;
    return std::nullopt;
}

void AccountHoldings::TurnedOut(const std::string& account, Clock::time_point now)
{
    if (account.empty() || _Turn <= Clock::duration::zero())
        return;
    _SittingOut[account] = now;
    _TurnsOut.emplace_back(now, account);
}

void AccountHoldings::ForgetTurnsBefore(Clock::time_point when)
{
    while (!_TurnsOut.empty() && _TurnsOut.front().first <= when)
    {
        const auto& [at, account] = _TurnsOut.front();
        if (const auto found = _SittingOut.find(account); found != _SittingOut.end() && found->second == at)
            _SittingOut.erase(found);
        _TurnsOut.pop_front();
    }
}

size_t AccountHoldings::HeldBy(const std::string& account) const
{
    const auto found = _Accounts.find(account);
    return found != _Accounts.end() ? found->second.size() : 0;
}

} // namespace server
