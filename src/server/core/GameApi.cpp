#include "server/core/GameApi.h"

#include "engine/platform/Digest.h"
#include "engine/platform/Strings.h"
#include "engine/platform/TextFormat.h"
#include "server/players/Stamina.h"

namespace server
{
namespace game_api
{

constexpr std::string_view TokenPrefix = "velmar ";
constexpr size_t LongestTransactionId = 64;
// The one request that an outdated client may make, since it learns the new version from it.
constexpr std::string_view LocationsPath = "/dlc/locations";

std::vector<int> VersionNumbers(const std::string& version)
{
    return records::Map(engine::Split(version, '.'),
                        [](const std::string& piece) { return engine::ParseInt(piece).value_or(0); });
}

// A player enters the lists of players that others are shown once a finish that the server paid reported a battle
// that was fought: accounts that are only made, or that send a finish without playing, stay out of them.
bool HasPlayed(const Player& player)
{
    return player.HasFought;
}

// Noted at most once a minute, so that a player who plays on is not saved again for every look at a list.
constexpr double SeenEveryMinutes = 1;

void NoteSeen(Player& player, const engine::DateTime& now)
{
    if (player.LastSeenAt.empty() || api::TimeOrEarliest(player.LastSeenAt).AddMinutes(SeenEveryMinutes) <= now)
        player.LastSeenAt = now.ToString();
}

// The state in which a start sent again must find the player, less the time of the last request: a look at a list in
// between, a minute on, changes nothing that the start paid for.
std::string StateOfStart(Player player)
{
    player.LastSeenAt.clear();
    return ToText(player);
}

} // namespace game_api

GameApi::GameApi(Database& store, const ServerTables& tables, std::string contentVersion, uint64_t seed,
                 bool withDebugRoutes, size_t newAccountsAnHour, size_t tokensAMinute, size_t devicesAMinute,
                 size_t ordersAMinute)
    : _Store(store), _Tables(tables), _Dice(seed), _Operation{.ContentVersion = std::move(contentVersion)},
      _Bounds(newAccountsAnHour, tokensAMinute, devicesAMinute, ordersAMinute)
{
    for (const auto addRoutes :
         {AddAccountRoutes,      AddMigrationRoutes, AddMembershipRoutes, AddChargeRoutes,    AddHomeRoutes,
          AddPartyRoutes,        AddEquipmentRoutes, AddCharacterRoutes,  AddQuestListRoutes, AddBattleRoutes,
          AddMultiRoutes,        AddFriendRoutes,    AddRewardRoutes,     AddBookRoutes,      AddMissionRoutes,
          AddPanelMissionRoutes, AddExchangeRoutes,  AddGachaRoutes,      AddShopRoutes,      AddEventRoutes,
          AddClosedRoutes})
        addRoutes(_Router);
    if (withDebugRoutes)
        AddDebugRoutes(_Router);
}

ApiResponse GameApi::Handle(const ApiRequest& request)
{
    std::string keyedAccount;
    ApiResponse answer;
    try
    {
        answer = {status::Ok, Serve(request, keyedAccount)};
    }
    catch (const Parked& parked)
    {
        answer = {.Status = status::Ok, .HeldFor = parked.For, .Unpark = parked.Unpark};
    }
    catch (const Refusal& refusal)
    {
        answer = Refuse(refusal);
    }
    catch (const std::exception& error)
    {
        Log::Error("{} failed: {}", request.Path, error.what());
        answer = Refuse({code::Internal, "The server could not carry this out.", status::InternalError});
    }
    answer.IsKeyed = !keyedAccount.empty();
    answer.Account = std::move(keyedAccount);
    return answer;
}

ApiResponse GameApi::Refuse(const Refusal& refusal)
{
    if (!refusal.Body.empty())
        return {refusal.Status, refusal.Body};
    if (refusal.Code.empty())
        return {refusal.Status, ""};
    return {refusal.Status, ToText(api::ErrorEnvelope{true, refusal.Code, refusal.Reason})};
}

std::string GameApi::Serve(const ApiRequest& request, std::string& keyedAccount)
{
    const Router::Route* route = _Router.Find(request.Path);
    if (!route)
        throw Refusal{code::UnknownPath, "There is no such request.", status::NotFound};

    Operation before;
    {
        const std::scoped_lock lock(_OperationMutex);
        before = _Operation;
    }
    Operation operation = before;
    const auto now = engine::WallClock::UtcNow() + Call::AheadOfUtc;
    Call call = {_Store, _Tables, _Dice, operation, _Multiplayer, _Bounds, now, _BaseUrl, request.Address};
    call.Resume = request.Resume;
    call.HasWaited = request.HasWaited;
    std::string reply;
    if (route->Access == Access::Anyone)
    {
        std::optional<Refusal> kept;
        _Store.InTransaction([&] {
            try
            {
                reply = route->Handle(call, request.Body);
            }
            catch (const Refusal& refusal)
            {
                if (!refusal.KeepsChanges)
                    throw;
                kept = refusal;
            }
        });
        if (kept)
            throw *kept;
    }
    else
    {
        _Store.InTransaction([&] { Admit(call, request, keyedAccount); });
        const DeviceTurn turn(*this, call.DeviceId);
        std::optional<Database::StoredPlayer> saved;
        _Store.InTransaction([&] { reply = AnswerOnce(call, *route, request, saved); });
        if (saved && call.Account)
            _Players.Keep(saved->Id, std::move(saved->State), std::move(call.Me()));
    }

    if (operation != before)
    {
        const std::scoped_lock lock(_OperationMutex);
        _Operation = operation;
    }
    return reply;
}

GameApi::DeviceTurn::DeviceTurn(GameApi& api, const std::string& deviceId) : _Api(api)
{
    {
        const std::scoped_lock lock(api._DeviceLocksMutex);
        _Lock = api._DeviceLocks.try_emplace(deviceId).first;
        ++_Lock->second.Holders;
    }
    _Lock->second.Mutex.lock();
}

GameApi::DeviceTurn::~DeviceTurn()
{
    _Lock->second.Mutex.unlock();
    const std::scoped_lock lock(_Api._DeviceLocksMutex);
    if (--_Lock->second.Holders == 0)
        _Api._DeviceLocks.erase(_Lock);
}

void GameApi::Admit(Call& call, const ApiRequest& request, std::string& keyedAccount) const
{
    using namespace game_api;
    const auto device = request.Authorization.starts_with(TokenPrefix)
                            ? _Store.DeviceOfToken(request.Authorization.substr(TokenPrefix.size()), call.Seconds())
                            : std::nullopt;
    if (!device)
        throw Refusal{code::Unauthorized, "The token is unknown or has expired.", status::Unauthorized};
    call.DeviceId = *device;
    keyedAccount = "device:" + *device;
    if (request.MayServeAccount && !request.MayServeAccount(keyedAccount))
        throw Refusal{code::Busy, "The server has no room for more of this account's connections now.",
                      status::Unavailable};

    const Operation& operation = call.Operation;
    if (!operation.MaintenanceMessage.empty())
        throw Refusal{code::Maintenance, "MaintenanceError  message:" + operation.MaintenanceMessage,
                      status::Unavailable};
    Require(request.AppVersion.empty() ||
                VersionNumbers(request.AppVersion) >= VersionNumbers(operation.RequiredAppVersion),
            code::AppOutdated, "The application must be updated.");
    Require(request.Path == LocationsPath || request.ContentVersion.empty() ||
                request.ContentVersion == operation.ContentVersion,
            code::ContentOutdated, "The content must be updated.");
    Require(request.TransactionId.size() <= LongestTransactionId, code::BadRequest, "The transaction id is too long.");
}

// A client that lost an answer asks again. With a transaction id the repeat is known at once. Without one it shows as a
// request that can no longer be carried out although it is the very one that last changed the player on its path; or,
// for a quest start, as the start that left the player as they still are.
std::string GameApi::AnswerOnce(Call& call, const Router::Route& route, const ApiRequest& request,
                                std::optional<Database::StoredPlayer>& saved)
{
    const bool hasTransaction = !request.TransactionId.empty();
    const std::string key = request.Path + " " + request.TransactionId;
    const std::string requestHash = engine::Sha256Hex(request.Body);
    const auto earlier = _Store.FindReply(call.DeviceId, key);
    if (earlier && hasTransaction)
        return earlier->Body;

    // A start is known again by its body together with the player's whole state (StateOfStart): anything that changed
    // the player since, a finish or a loss above all, makes the same start a new one.
    const auto stored = _Store.PlayerOfDevice(call.DeviceId);
    const auto startHash = [&requestHash](const std::string& state) {
        return requestHash + " " + engine::Sha256Hex(state);
    };
    if (route.IsStart && earlier && stored &&
        earlier->RequestHash == startHash(game_api::StateOfStart(ReadPlayer(*stored))))
        return earlier->Body;

    std::string before;
    std::string playerId;
    if (stored)
    {
        call.Account = _Players.Take(*stored);
        before = stored->State;
        playerId = stored->Id;
        RegainStamina(call.Me(), call.Seconds());
    }
    else if (route.Access == Access::Player)
        throw Refusal{code::NoPlayer, "This device has not signed up.", status::Forbidden};

    std::string reply;
    try
    {
        reply = route.Handle(call, request.Body);
    }
    catch (const Refusal&)
    {
        if (earlier && earlier->RequestHash == requestHash)
            return earlier->Body;
        throw;
    }

    if (call.Account)
        game_api::NoteSeen(call.Me(), call.Now);
    std::string after = call.Account ? ToText(call.Me()) : "";
    if (after != before)
    {
        _Store.SavePlayer(call.Me().Account.id, after, game_api::HasPlayed(call.Me()) ? call.Seconds() : 0,
                          call.Seconds());
        if (hasTransaction || route.IsRepeatable)
            _Store.StoreReply(call.DeviceId, call.Address, key, {requestHash, reply}, call.Seconds());
        else if (route.IsStart)
            _Store.StoreReply(call.DeviceId, call.Address, key, {startHash(game_api::StateOfStart(call.Me())), reply},
                              call.Seconds());
    }
    if (call.Account && !playerId.empty())
        saved = Database::StoredPlayer{playerId, std::move(after)};
    return reply;
}

} // namespace server
