#pragma once

#include "server/core/Router.h"
#include "server/players/RecentPlayers.h"

#include <map>
#include <mutex>

namespace server
{

struct ApiRequest
{
    std::string Path;
    std::string Body;
    std::string Authorization;
    std::string AppVersion;
    std::string ContentVersion;
    std::string TransactionId;
    // The client's address, by which the bounds on one client are kept.
    std::string Address;
    // Given by a server that can hold the request on its connection while it waits for another player: carries it out
    // again once what it waits for has happened.
    std::function<void()> Resume;
    // Whether the connection may be served as the account whose token the request carries, asked once the token is
    // accepted and before anything costly: where not, the request is refused as busy.
    std::function<bool(const std::string& account)> MayServeAccount;
    // Whether it was held and its wait has lapsed, so that it is judged as it stands.
    bool HasWaited = false;
};

struct ApiResponse
{
    int Status = status::Ok;
    std::string Body;
    // When set, the request is held and has no answer yet: it is resumed, or carried out again with `HasWaited` once
    // this time has passed and `Unpark` has taken it out (which tells whether it was still held).
    std::optional<std::chrono::steady_clock::duration> HeldFor;
    std::function<bool()> Unpark;
    // The request carried a token that the server accepts, whatever became of it after: its client has shown who it
    // is, and its connection ranks ahead of those that have not.
    bool IsKeyed = false;
    // The account that the token names, where it names one ("device:12"): a party of its own however many networks
    // its connections come from.
    std::string Account;
};

// Answers the game's requests, each in one transaction. Requests of different devices run at once; those of one device
// one after the other, in the order in which they came.
class GameApi
{
public:
    // `newAccountsAnHour` is how many new players, each with its device, all clients together may make in an hour;
    // `tokensAMinute` how many tokens all devices together may be issued in a minute; `devicesAMinute` how many new
    // devices all clients together may register in a minute; `ordersAMinute` how many orders of the store's receipts
    // all players together may have credited in a minute.
    GameApi(Database& store, const ServerTables& tables, std::string contentVersion, uint64_t seed,
            bool withDebugRoutes, size_t newAccountsAnHour = ClientBounds::NewAccountsAnHour,
            size_t tokensAMinute = ClientBounds::TokensAMinute, size_t devicesAMinute = ClientBounds::DevicesAMinute,
            size_t ordersAMinute = ClientBounds::OrdersAMinute);

    // The address that replies give for the content and notices: the server's own, never one that a request names.
    void SetBaseUrl(std::string baseUrl) { _BaseUrl = std::move(baseUrl); }

    // Any thread may call this. It throws nothing.
    ApiResponse Handle(const ApiRequest& request);
    static ApiResponse Refuse(const Refusal& refusal);
    // Before the first request; the rooms are those that the matching and session servers share.
    void SetMatchingServer(api::MatchingHostReply matching, multi::Rooms& rooms)
    {
        _Multiplayer.Matching = std::move(matching);
        _Multiplayer.Rooms = &rooms;
    }
    // Before the first request: where the store sells, and the public key of its receipts.
    void SetStore(int port, std::string publicKey)
    {
        _Operation.StorePort = port;
        _Operation.StorePublicKey = std::move(publicKey);
    }

private:
    // Names in `keyedAccount` the account whose token the request carries, once the server accepts it.
    std::string Serve(const ApiRequest& request, std::string& keyedAccount);
    void Admit(Call& call, const ApiRequest& request, std::string& keyedAccount) const;
    // One lock for each device that has a request in hand, so that a request that waits for another player's holds up
    // no other device's. It goes once no request of the device holds it or waits for it.
    struct DeviceLock
    {
        std::mutex Mutex;
        int Holders = 0;
    };
    // Holds the device's lock while its request runs.
    class DeviceTurn
    {
    public:
        DeviceTurn(GameApi& api, const std::string& deviceId);
        ~DeviceTurn();
        DeviceTurn(const DeviceTurn&) = delete;
        DeviceTurn& operator=(const DeviceTurn&) = delete;

    private:
        GameApi& _Api;
        std::map<std::string, DeviceLock>::iterator _Lock;
    };
    // Sets the device's player as it is stored once the answer is committed, if it had one before.
    std::string AnswerOnce(Call& call, const Router::Route& route, const ApiRequest& request,
                           std::optional<Database::StoredPlayer>& saved);

    Database& _Store;
    const ServerTables& _Tables;
    Dice _Dice;
    Operation _Operation;
    Multiplayer _Multiplayer;
    ClientBounds _Bounds;
    std::mutex _OperationMutex;
    Router _Router;
    std::mutex _DeviceLocksMutex;
    std::map<std::string, DeviceLock> _DeviceLocks;
    std::string _BaseUrl;
    // Enough for every player of a busy hour to find their record again between two requests.
    RecentPlayers _Players{512};
};

} // namespace server
