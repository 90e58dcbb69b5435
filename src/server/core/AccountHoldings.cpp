#include "server/core/AccountHoldings.h"

namespace server
{

void AccountHoldings::Hold(const std::string& account, std::uint64_t id, Clock::time_point touched)
{
    if (account.empty() || _Needs == 0)
        return;
    auto& places = _Accounts[account];
    if (places.empty() && _Turn > Clock::duration::zero())
    {
        // One that comes back within the memory of its coming goes on with the turn it had, or has had.
        ForgetBefore(touched);
        if (_Since.try_emplace(account, touched).second)
            _Remembering.emplace_back(touched, account);
    }
    _BySize.erase({places.size(), account});
    places.emplace(touched, id);
    _BySize.emplace(places.size(), account);
    if (_Turn > Clock::duration::zero())
    {
        _Idlest.emplace(touched, id);
        _AccountOf[id] = account;
    }
}

void AccountHoldings::Release(const std::string& account, std::uint64_t id, Clock::time_point touched)
{
    const auto found = account.empty() ? _Accounts.end() : _Accounts.find(account);
    if (found == _Accounts.end())
        return;
    _BySize.erase({found->second.size(), account});
    found->second.erase({touched, id});
    if (_Turn > Clock::duration::zero())
    {
        _Idlest.erase({touched, id});
        _AccountOf.erase(id);
    }
    if (!found->second.empty())
        return (void)_BySize.emplace(found->second.size(), account);
    _Accounts.erase(found);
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

bool AccountHoldings::HasHadItsTurn(const std::string& account, Clock::time_point now) const
{
    if (_Turn <= Clock::duration::zero())
        return true;
    const auto since = _Accounts.contains(account) ? _Since.find(account) : _Since.end();
    return since != _Since.end() && now - since->second >= _Turn;
}

std::optional<std::uint64_t> AccountHoldings::TurnFor(const std::string& account, Clock::time_point now,
                                                      const std::function<bool(std::uint64_t)>& mayGo)
{
    if (_Needs == 0 || _Turn <= Clock::duration::zero() || account.empty() || _Accounts.contains(account) ||
        Surplus(account))
        return std::nullopt;
    ForgetBefore(now);
    if (_SittingOut.At.contains(account))
        return std::nullopt;
    size_t looked = 0;
    for (auto held = _Idlest.begin(); held != _Idlest.end() && looked < MostLookedAt; ++held, ++looked)
    {
        const std::string& holder = _AccountOf.at(held->second);
        if (!HasHadItsTurn(holder, now) || !mayGo(held->second))
            continue;
        _SittingOut.Set(holder, now);
        return held->second;
    }
    return std::nullopt;
}

void AccountHoldings::Marks::Set(const std::string& account, Clock::time_point at)
{
    const auto [found, isNew] = At.try_emplace(account, at);
    if (!isNew)
    {
        ByTime.erase({found->second, account});
        found->second = at;
    }
    ByTime.emplace(at, account);
}

void AccountHoldings::ForgetBefore(Clock::time_point now)
{
    while (!_SittingOut.ByTime.empty() && _SittingOut.ByTime.begin()->first <= now - _Turn)
    {
        _SittingOut.At.erase(_SittingOut.ByTime.begin()->second);
        _SittingOut.ByTime.erase(_SittingOut.ByTime.begin());
    }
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
