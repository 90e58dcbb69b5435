#include "server/core/ClientBounds.h"

#include <algorithm>
#include <chrono>

namespace server
{

bool Allowance::Take(const std::string& client, int64_t now)
{
    const std::scoped_lock lock(_Mutex);
    if (_FullAt.size() >= SweptAbove && !_FullAt.contains(client))
        std::erase_if(_FullAt, [now](const auto& entry) { return entry.second <= now; });
    int64_t& fullAt = _FullAt[client];
    const int64_t from = std::max(fullAt, now);
    if (from + _SecondsPerUse - now > _Burst * _SecondsPerUse)
        return false;
    fullAt = from + _SecondsPerUse;
    return true;
}

void Allowance::GiveBack(const std::string& client)
{
    const std::scoped_lock lock(_Mutex);
    if (const auto found = _FullAt.find(client); found != _FullAt.end())
        found->second -= _SecondsPerUse;
}

bool HashingSlots::Enter()
{
    std::unique_lock lock(_Mutex);
    if (_Busy < Slots)
    {
        ++_Busy;
        return true;
    }
    if (_Waiting >= Waiters)
        return false;
    ++_Waiting;
    const bool isFree =
        _Freed.wait_for(lock, std::chrono::milliseconds(WaitMilliseconds), [this] { return _Busy < Slots; });
    --_Waiting;
    if (isFree)
        ++_Busy;
    return isFree;
}

void HashingSlots::Leave()
{
    {
        const std::scoped_lock lock(_Mutex);
        --_Busy;
    }
    _Freed.notify_one();
}

} // namespace server
