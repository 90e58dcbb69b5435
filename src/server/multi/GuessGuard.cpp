#include "server/multi/GuessGuard.h"

#include <algorithm>

namespace server::multi
{

GuessGuard::Record& GuessGuard::RecordOf(const std::string& address, Clock::time_point now)
{
    if (_Addresses.size() >= MostAddresses && !_Addresses.contains(address))
    {
        std::erase_if(_Addresses, [now](const auto& entry) {
            return entry.second.NextTurn <= now && entry.second.Misses * static_cast<double>(Forgiveness.count()) <=
                                                       static_cast<double>((now - entry.second.Seen).count());
        });
        if (_Addresses.size() >= MostAddresses)
            _Addresses.erase(
                std::ranges::min_element(_Addresses, {}, [](const auto& entry) { return entry.second.Seen; }));
    }
    Record& record = _Addresses[address];
    const double forgiven = static_cast<double>((now - record.Seen).count()) / static_cast<double>(Forgiveness.count());
    record.Misses = record.Seen == Clock::time_point() ? 0 : std::max(0.0, record.Misses - forgiven);
    record.Seen = now;
    return record;
}

std::optional<GuessGuard::Clock::duration> GuessGuard::Turn(const std::string& address)
{
    const std::scoped_lock lock(_Lock);
    const auto now = Clock::now();
    Record& record = RecordOf(address, now);
    if (record.Misses < FreeGuesses)
        return Clock::duration::zero();
    const auto turn = std::max(now, record.NextTurn);
    if (turn - now > LongestWait)
        return std::nullopt;
    record.NextTurn = turn + Spacing;
    return turn - now;
}

void GuessGuard::Missed(const std::string& address)
{
    const std::scoped_lock lock(_Lock);
    RecordOf(address, Clock::now()).Misses += 1;
}

} // namespace server::multi
