/*
 * Hands back a kept record when its text equals the stored one and reads the text afresh
 * otherwise, dropping any found entry from both list and index under one mutex.
 */
#include "server/players/RecentPlayers.h"

namespace server
{

Player RecentPlayers::Take(const Database::StoredPlayer& stored)
{
    {
        const std::scoped_lock lock(_Mutex);
        if (const auto found = _ById.find(stored.Id); found != _ById.end())
        {
            const auto entry = found->second;
            _ById.erase(found);
            if (entry->State == stored.State)
            {
                Player player = std::move(entry->Record);
                _Entries.erase(entry);
                return player;
            }
            _Entries.erase(entry);
        }
    }
    // Read after the lock is released, so that parsing one record holds up no other request.
    return ReadPlayer(stored);
}

void RecentPlayers::Keep(const std::string& playerId, std::string state, Player player)
{
    if (_Capacity == 0)
        return;
    const std::scoped_lock lock(_Mutex);
    if (const auto found = _ById.find(playerId); found != _ById.end())
    {
        _Entries.erase(found->second);
        _ById.erase(found);
    }
    if (_Entries.size() >= _Capacity)
    {
        // The index goes first, as its key is read from the node that pop_back destroys.
        _ById.erase(_Entries.back().Id);
        _Entries.pop_back();
    }
    _Entries.push_front({playerId, std::move(state), std::move(player)});
    _ById.emplace(playerId, _Entries.begin());
}

} // namespace server
