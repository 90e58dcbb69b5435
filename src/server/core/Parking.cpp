/*
 * Keeps callbacks by id and by the cause they wait for, so that a cause wakes all its requests
 * together and an id takes out one; both maps change together under the mutex.
 */
#include "server/core/Parking.h"

#include <algorithm>
#include <vector>

namespace server
{

uint64_t Parking::Park(const std::string& cause, Resume resume)
{
    const std::scoped_lock lock(_Mutex);
    const uint64_t id = ++_LastId;
    _Held.emplace(id, std::pair{cause, std::move(resume)});
    _ByCause.emplace(cause, id);
    return id;
}

void Parking::Wake(const std::string& cause)
{
    std::vector<Resume> resumed;
    {
        const std::scoped_lock lock(_Mutex);
        const auto [first, last] = _ByCause.equal_range(cause);
        for (auto entry = first; entry != last; ++entry)
        {
            const auto held = _Held.find(entry->second);
            resumed.push_back(std::move(held->second.second));
            _Held.erase(held);
        }
        _ByCause.erase(first, last);
    }
    // Run with the mutex released: a callback that parks its request again would otherwise lock a
    // mutex that its own thread holds.
    for (const Resume& resume : resumed)
        resume();
}

bool Parking::Unpark(uint64_t id)
{
    const std::scoped_lock lock(_Mutex);
    const auto held = _Held.find(id);
    if (held == _Held.end())
        return false;
    const auto [first, last] = _ByCause.equal_range(held->second.first);
    // Several requests may wait for one cause, so only the entry with this id goes.
    _ByCause.erase(std::find_if(first, last, [id](const auto& entry) { return entry.second == id; }));
    _Held.erase(held);
    return true;
}

} // namespace server
