#include "engine/platform/Strings.h"
#include "engine/platform/TextFormat.h"
#include "net/api/records/AccountRecords.h"
#include "server/accounts/AccountKeys.h"
#include "server/core/Router.h"

// The migration code: the player's user code (the short id) with a password set on the old device, by which a new
// device takes the account over. A code serves once, and for a week.
namespace server
{
namespace migration_routes
{

constexpr const char* CodeKind = "code";
constexpr int64_t CodeLifetimeSeconds = 7 * 24 * 60 * 60;
constexpr size_t ShortestPassword = 8;
constexpr size_t LongestPassword = 12;

[[noreturn]] void Refuse(api::MigrationError error, bool keepsChanges = false)
{
    throw Refusal{.Code = error.code,
                  .Reason = "",
                  .Status = status::BadRequest,
                  .Body = ToText(error),
                  .KeepsChanges = keepsChanges};
}

[[noreturn]] void RefuseCode(const char* code)
{
    Refuse({.code = code});
}

bool IsDigits(const std::string& text)
{
    return !text.empty() && std::ranges::all_of(text, [](char letter) { return letter >= '0' && letter <= '9'; });
}

bool IsAlphanumeric(const std::string& text)
{
    return std::ranges::all_of(text, [](char letter) {
        return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
    });
}

// A user code of up to 18 digits and a password of 8 to 12 characters, counted as the player typed them.
void Validate(const std::string& userCode, const std::string& password)
{
    api::MigrationError error{.is_valid_error = true};
    if (userCode.empty() || userCode.size() > 18)
        error.reason.email = "The user code has the wrong length.";
    const size_t letters = engine::utf8::Length(password);
    if (letters < ShortestPassword || letters > LongestPassword)
        error.reason.password = "The password must have 8 to 12 characters.";
    if (!error.reason.email.empty() || !error.reason.password.empty())
        Refuse(error);
}

// Publishing or trying a code when the server, or this client's share of it, is busy: the menu shows its general error,
// and the player may try again.
Refusal Busy()
{
    return {.Code = code::Busy,
            .Reason = "",
            .Status = status::Unavailable,
            .Body = ToText(api::MigrationError{.code = code::Busy}),
            .KeepsChanges = false};
}

void RequireDevice(Call& call, const std::string& deviceId, const std::string& secretKey)
{
    if (!IsOwnDevice(call, deviceId, secretKey))
        RefuseCode(code::Unauthorized);
}

// Sets the password of the caller's own user code; a new one replaces the old, and ends the locks of the caller's own
// network.
void Publish(Call& call, const api::EmailRegisterSend& send)
{
    RequireDevice(call, send.device_id, send.secret_key);
    Validate(send.email, send.password);
    if (!IsDigits(send.email))
        RefuseCode("000");
    if (!IsAlphanumeric(send.password))
        RefuseCode("001");
    const auto stored = call.Store.PlayerOfDevice(send.device_id);
    const auto shortId = engine::ParseInt64(send.email);
    if (!stored || !shortId || ReadPlayer(*stored).Account.short_id != *shortId)
        RefuseCode("002");
    // Each device and each address may publish a few codes, then one now and then, and a device one per 2 minutes
    // beyond its address's. A code that one of them refuses spends nothing of the other's.
    const auto mayHash = [&] {
        const bool shared = call.Bounds.Publishes.Take(call.Party(), call.Seconds());
        if (!shared && !call.Bounds.PublishesBeyondTheAddress.Take(send.device_id, call.Seconds()))
            return false;
        if (call.Bounds.PublishesPerDevice.Take(send.device_id, call.Seconds()))
            return true;
        if (shared)
            call.Bounds.Publishes.GiveBack(call.Party());
        else
            call.Bounds.PublishesBeyondTheAddress.GiveBack(send.device_id);
        return false;
    };

    const std::string salt = NewSalt();
    call.Store.SaveAccountKey({.Kind = CodeKind,
                               .Name = std::to_string(*shortId),
                               .PlayerId = stored->Id,
                               .SecretHash = HashPassword(call, salt, send.password, Busy(), mayHash),
                               .Salt = salt,
                               .ExpiresAt = call.Seconds() + CodeLifetimeSeconds,
                               .Failures = 0,
                               .LockedUntil = 0,
                               .Label = send.email},
                              call.Party().Levels().front().key);
}

// Whose account a user code names, if any.
std::optional<std::string> PlayerOfCode(Call& call, const std::string& userCode)
{
    const auto shortId = IsDigits(userCode) ? engine::ParseInt64(userCode) : std::nullopt;
    const auto stored = shortId ? call.Store.PlayerByShortId(*shortId) : std::nullopt;
    return stored ? std::optional(stored->Id) : std::nullopt;
}

api::MigrateReply Migrate(Call& call, const api::MigrateSend& send)
{
    if (!IsOwnDevice(call, send.device_id, send.secret_key))
    {
        const auto player = PlayerOfCode(call, send.email);
        if (const auto moved = player ? MovedDevice(call, send.secret_key, *player) : std::nullopt)
            return {*moved};
        RefuseCode(code::Unauthorized);
    }
    Validate(send.email, send.password);
    const auto shortId = IsDigits(send.email) ? engine::ParseInt64(send.email) : std::nullopt;
    if (!shortId)
        Refuse({.code = "001"});
    // The try counts before the password is judged, whether or not the code is live, and the answers are alike: they
    // tell nobody who has just published a code. The third wrong one from a device locks it out of the code.
    const JudgedTry judged =
        TryPassword(call, CodeKind, std::to_string(*shortId), send.device_id, send.password, Busy());
    const Database::CountedTry& counted = judged.Counted;
    if (counted.Number == 0)
        Refuse({.code = "002",
                .expires_in = static_cast<int>(std::max<int64_t>(counted.LockedUntil - call.Seconds(), 0))});
    if (!judged.IsRight)
        Refuse({.code = "001", .trial_counter = counted.Number});
    const Database::AccountKey& key = counted.Key.value();
    if (call.Store.DeviceOfPlayer(key.PlayerId) == send.device_id)
    {
        ForgiveTries(call, counted);
        Refuse({.code = "000"}, true);
    }

    call.Store.DeleteAccountKey(CodeKind, key.Name, call.Party().Levels().front().key);
    return {MoveAccount(call, key, send.device_id, send.secret_key)};
}

} // namespace migration_routes

void AddMigrationRoutes(Router& router)
{
    using namespace migration_routes;
    router.Add("/auth/email/register", Publish, Access::Anyone);
    router.Add("/auth/email/migrate", Migrate, Access::Anyone);
}

} // namespace server
