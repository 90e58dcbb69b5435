#include "server/accounts/AccountKeys.h"

#include "engine/platform/Digest.h"

namespace server
{
namespace account_keys
{
// Enough rounds that a stolen table is slow to try passwords against, few enough for a request.
constexpr int HashRounds = 20000;
} // namespace account_keys

bool IsOwnDevice(Call& call, const std::string& deviceId, const std::string& secretKey)
{
    return !deviceId.empty() && call.Store.IsDeviceSecret(deviceId, secretKey);
}

std::optional<std::string> MovedDevice(Call& call, const std::string& secretKey, const std::string& playerId)
{
    const auto device = call.Store.DeviceOfSecret(secretKey);
    if (!device || call.Store.DeviceOfPlayer(playerId) != device)
        return std::nullopt;
    return device;
}

std::string NewSalt()
{
    return engine::Sha256Hex(engine::NewGuid());
}

std::string HashPassword(const std::string& salt, const std::string& password)
{
    std::string hash = engine::HmacSha256Hex(salt, password);
    for (int round = 1; round < account_keys::HashRounds; ++round)
        hash = engine::HmacSha256Hex(salt, hash);
    return hash;
}

bool IsPassword(const Database::AccountKey& key, const std::string& password)
{
    return engine::SameSecret(HashPassword(key.Salt, password), key.SecretHash);
}

Database::CountedTry CountTry(Call& call, const char* kind, const std::string& name)
{
    return call.Store.CountTry(kind, name, call.Seconds(), TriesBeforeLock, call.Seconds() + LockSeconds);
}

void ForgiveTries(Call& call, const Database::CountedTry& counted)
{
    const Database::AccountKey& key = counted.Key.value();
    call.Store.ForgiveTries(key.Kind, key.Name, counted.Number == TriesBeforeLock ? key.LockedUntil : 0);
}

std::string MoveAccount(Call& call, const Database::AccountKey& key, const std::string& newDeviceId,
                        const std::string& newSecretKey)
{
    const std::optional<std::string> oldDevice = call.Store.DeviceOfPlayer(key.PlayerId);
    Require(oldDevice.has_value(), code::NoPlayer, "The account has no device.");
    call.Store.MoveDevice(*oldDevice, newDeviceId, newSecretKey);
    return *oldDevice;
}

} // namespace server
