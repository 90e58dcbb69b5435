#include "engine/platform/Strings.h"
#include "net/api/records/AccountRecords.h"
#include "server/accounts/AccountKeys.h"
#include "server/core/Router.h"

// The membership account: an e-mail address and password, kept by the membership service, that a player links to the
// game account and can later take the account to another device with. This server stands in for the service: the
// first link of an address makes its membership account.
namespace server
{
namespace membership_routes
{

constexpr const char* MemberKind = "member";
constexpr size_t ShortestPassword = 8;
constexpr size_t LongestPassword = 64;
constexpr size_t LongestAddress = 254;

[[noreturn]] void Refuse(const char* code, const std::string& reason = "", bool keepsChanges = false)
{
    throw Refusal{
        .Code = code, .Reason = reason, .Status = status::BadRequest, .Body = "", .KeepsChanges = keepsChanges};
}

// Addresses are told apart without regard to case.
std::string KeyOf(const std::string& email)
{
    return engine::ToLower(email);
}

bool IsAddress(const std::string& email)
{
    const size_t at = email.find('@');
    return email.size() <= LongestAddress && at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find_first_of(" \t\r\n") == std::string::npos;
}

// Linking or trying an address when the server, or this client's share of it, is busy.
Refusal Busy()
{
    return {.Code = code::Busy, .Reason = "The server is busy; try again in a moment.", .Status = status::Unavailable};
}

// The player id that the requests name must be the caller's own device.
void RequireSelf(Call& call, const std::string& playerId)
{
    Require(playerId == call.DeviceId, code::NotAllowed, "The request names another player.");
}

api::MembersStatusReply Status(Call& call, const api::MembersStatusSend& send)
{
    RequireSelf(call, send.player_id);
    const auto key = call.Store.AccountKeyOfPlayer(MemberKind, call.Me().Account.id);
    if (!key)
        Refuse("VME022", "No membership account is linked.");
    return {true, key->Label};
}

api::MembersConnectReply Connect(Call& call, const api::MembersConnectSend& send)
{
    RequireSelf(call, send.player_id);
    const size_t letters = engine::utf8::Length(send.password);
    if (!IsAddress(send.email) || letters < ShortestPassword || letters > LongestPassword)
        Refuse("VME004", "The address or the password is not right.");
    // The password is hashed before the address is looked up, so that an address linked already is told so as late
    // as a link is made, and within the hashing's share: answered at once, it let any player learn which addresses
    // have a membership account, some 2,000 a second on one connection.
    const std::string salt = NewSalt();
    const std::string hash = HashPassword(call, salt, send.password, Busy());
    if (call.Store.FindAccountKey(MemberKind, KeyOf(send.email)) ||
        call.Store.AccountKeyOfPlayer(MemberKind, call.Me().Account.id))
        Refuse("VME023", "The address is linked already.");
    // The snapshot's look above lets through every player who links the same new address at once; the write lets
    // only the first, and tells the others as it would have.
    call.Store.AddAccountKey({.Kind = MemberKind,
                              .Name = KeyOf(send.email),
                              .PlayerId = call.Me().Account.id,
                              .SecretHash = hash,
                              .Salt = salt,
                              .ExpiresAt = 0,
                              .Failures = 0,
                              .LockedUntil = 0,
                              .Label = send.email},
                             {"VME023", "The address is linked already."});
    return {true};
}

api::MigrateReply Migrate(Call& call, const api::MigrateSend& send)
{
    if (!IsOwnDevice(call, send.device_id, send.secret_key))
    {
        const auto key = call.Store.FindAccountKey(MemberKind, KeyOf(send.email));
        if (const auto moved = key ? MovedDevice(call, send.secret_key, key->PlayerId) : std::nullopt)
            return {*moved};
        Refuse(code::Unauthorized, "The device is unknown.");
    }
    const size_t letters = engine::utf8::Length(send.password);
    if (letters < ShortestPassword)
        Refuse("VLD114", "The password is too short.");
    if (letters > LongestPassword)
        Refuse("VLD115", "The password is too long.");
    // No text that is no address can have been linked, and none is kept for it.
    if (!IsAddress(send.email))
        Refuse("VME004", "The address or the password is not right.");
    // The try counts before the password is judged, whether or not the address is linked, and the answers are alike:
    // they tell nobody who has an account. The third wrong one from a device locks it out of the address.
    const JudgedTry judged = TryPassword(call, MemberKind, KeyOf(send.email), send.device_id, send.password, Busy());
    const Database::CountedTry& counted = judged.Counted;
    if (counted.Number == 0)
        Refuse("VME006", "The input is locked.");
    if (!judged.IsRight)
    {
        if (counted.Number == TriesBeforeLock)
            Refuse("VME005", "Locked Device");
        Refuse("VME004", "The address or the password is not right.");
    }
    const Database::AccountKey& key = counted.Key.value();
    ForgiveTries(call, counted);
    if (call.Store.DeviceOfPlayer(key.PlayerId) == send.device_id)
        Refuse("MIG000", "Missing DEVICE_ID: the account is already on this device.", true);
    return {MoveAccount(call, key, send.device_id, send.secret_key)};
}

} // namespace membership_routes

void AddMembershipRoutes(Router& router)
{
    using namespace membership_routes;
    router.Add("/api/velmarmembers/status", Status);
    router.Add("/api/velmarmembers/connect", Connect);
    router.Add("/auth/velmarmembers/migrate", Migrate, Access::Anyone);
}

} // namespace server
