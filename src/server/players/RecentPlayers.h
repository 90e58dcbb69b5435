#pragma once

#include "server/players/Player.h"

#include <list>
#include <mutex>
#include <unordered_map>

namespace server
{

// The records of the players who played last, each beside the text that the database holds for it, so that the next
// request of a player whose stored text is still the same takes the record without reading the text again. The text
// decides, so a record that anything else has written since is read afresh; the database stays the only store, and
// nothing is lost when the server stops. A record that a request takes is its own until it is kept again.
class RecentPlayers
{
public:
    explicit RecentPlayers(size_t capacity) : _Capacity(capacity) {}

    // The record of that stored state.
    Player Take(const Database::StoredPlayer& stored);
    // Once the state has been committed; the player who was kept longest ago makes room.
    void Keep(const std::string& playerId, std::string state, Player player);

private:
    struct Entry
    {
        std::string Id;
        std::string State;
        Player Record;
    };

    std::mutex _Mutex;
    size_t _Capacity;
    // The most recently kept first.
    std::list<Entry> _Entries;
    std::unordered_map<std::string, std::list<Entry>::iterator> _ById;
};

} // namespace server
