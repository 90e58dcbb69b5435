#pragma once

#include "net/api/records/AccountRecords.h"
#include "net/api/records/RecordLists.h"
#include "server/core/ClientBounds.h"
#include "server/core/Database.h"
#include "server/core/Dice.h"
#include "server/core/FairShare.h"
#include "server/core/Refusal.h"
#include "server/players/Player.h"
#include "server/tables/ServerTables.h"

#include <atomic>
#include <condition_variable>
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

// A multiplayer battle that its members share: the first start rolls it, and every member plays the same.
struct SharedBattle
{
    int QuestId = 0;
    int64_t StartedAt = 0;
    api::QuestStartReply Stages;
    std::vector<Spoils> Spoils;
    // The short ids of the players who have started it.
    std::set<int64_t> Starters;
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
    std::map<std::string, SharedBattle> Battles;
    // Told whenever a battle is added, to the guests' starts that wait for their host's.
    std::condition_variable BattleAdded;
    // Each guest's request that waits for its host (a start for the host's start, a sudden battle's end for the
    // host's leaving) holds one of the API's workers; together no more than a few wait at once, so that they and the
    // hashing of passwords never hold every worker. They are shared by fair shares among the guests' parties: the
    // address a guest comes from, then its room's host, its room, and the guest. So waits in rooms made under a host's
    // short id, which anyone may claim, cannot take the place of a guest of another room. A wait whose place a lighter
    // party takes is called off and judged as it stands, and one that finds no place is judged at once.
    static constexpr size_t MostWaitingGuests = 4;
    FairShare GuestWaits{MostWaitingGuests};
    std::mutex WaitsLock;
    // Under `WaitsLock`: each wait's flag, raised when it is called off, by its holding.
    std::map<uint64_t, std::shared_ptr<std::atomic<bool>>> Waits;
    uint64_t NextWait = 0;
};

// A guest's place among the waits for a host, held while it lives.
class GuestWait
{
public:
    /// A place for the guest of `call` in the room of this key and host; none when its party's share is spent.
    static std::unique_ptr<GuestWait> Take(Multiplayer& multiplayer, const std::string& clientAddress,
                                           int64_t hostShortId, uint64_t roomKey, int64_t guestShortId);
    GuestWait(Multiplayer& multiplayer, uint64_t id, std::shared_ptr<std::atomic<bool>> calledOff);
    ~GuestWait();
    GuestWait(const GuestWait&) = delete;
    GuestWait& operator=(const GuestWait&) = delete;
    /// Whether a lighter party has taken the place.
    bool IsCalledOff() const { return *_CalledOff; }

private:
    Multiplayer& _Multiplayer;
    uint64_t _Id;
    std::shared_ptr<std::atomic<bool>> _CalledOff;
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

    Player& Me() { return Account.value(); }
    // The client at each level of its nesting, for the bounds that share among parties.
    server::Party Party() const { return PartyOfClient(Address); }
    int64_t Seconds() const { return Now.ToUnixSeconds(); }
};

} // namespace server
