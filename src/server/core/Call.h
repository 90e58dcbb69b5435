#pragma once

#include "net/api/records/AccountRecords.h"
#include "net/api/records/RecordLists.h"
#include "server/core/ClientBounds.h"
#include "server/core/Database.h"
#include "server/core/Dice.h"
#include "server/core/Parking.h"
#include "server/core/Refusal.h"
#include "server/core/SharedBattles.h"
#include "server/players/Player.h"
#include "server/tables/ServerTables.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace server
{
namespace multi
{
class Rooms;
}

// What holds for all players while the server runs.
struct Operation
{
    std::string ContentVersion;
    // Older applications are sent to the store.
    std::string RequiredAppVersion;
    // Not empty during a maintenance.
    std::string MaintenanceMessage;
    // The store's public key, which checks its receipts and cannot sign one, and the port that it sells on.
    std::string StorePublicKey;
    int StorePort = 0;

    bool operator==(const Operation&) const = default;
};

// What the multiplayer routes share while the server runs. Requests of several members come at once.
struct Multiplayer
{
    // Where the matching server listens, and its keys; set before the first request.
    api::MatchingHostReply Matching;
    // What the matching and session servers have seen of the rooms; none where they do not run.
    multi::Rooms* Rooms = nullptr;
    std::mutex Lock;
    // By multi_unique_key, under the lock.
    SharedBattles Battles;
    // The sudden battles among them by the short id of each player who started one, and the room's key as the session
    // server gives it, under the lock: the battles whose ends a player's report may claim.
    std::set<std::pair<int64_t, uint64_t>> SuddenStarts;
    // Each guest's request that waits for its host's start is held here by its room's key, on its connection, and
    // holds no worker: so guests' waits take no place that others share beyond their connections, which the server
    // already shares among parties, and outsiders' waits in rooms made under another's short id hold up no one's.
    Parking HostStarts;
};

// One request, as its handler sees it.
struct Call
{
    static constexpr engine::TimeSpan AheadOfUtc = {9, 0, 0};

    Database& Store;
    const ServerTables& Tables;
    server::Dice& Dice;
    // The request's own copy, which the server takes over once the request has been carried out.
    server::Operation& Operation;
    server::Multiplayer& Multiplayer;
    ClientBounds& Bounds;
    // The game's time, which is AheadOfUtc.
    engine::DateTime Now;
    // The address by which clients reach this server.
    std::string BaseUrl;
    // The client's address, as the bounds on one client count it.
    std::string Address;
    // Empty on routes that need no token.
    std::string DeviceId;
    // The token's player, if the device has signed up. What the handler changes in it is saved.
    std::optional<Player> Account;
    // Carries the request out again, when the server can hold it on its connection (`Parked`); else empty.
    std::function<void()> Resume;
    // Whether the request was held and its wait has lapsed: it is judged as it stands.
    bool HasWaited = false;

    Player& Me() { return Account.value(); }
    // The client at each level of its nesting, for the bounds that share among parties.
    server::Party Party() const { return PartyOfClient(Address); }
    int64_t Seconds() const { return Now.ToUnixSeconds(); }
    // Whether the request may be held for what it waits for.
    bool MayPark() const { return Resume && !HasWaited; }
};

} // namespace server
