#include "server/accounts/AccountKeys.h"

#include "engine/platform/Digest.h"

namespace server
{
namespace account_keys
{
// Enough rounds that a stolen table is slow to try passwords against, few enough for a request.
constexpr int HashRounds = 20000;
// What a password is hashed under when its name has no key, so that the answer comes as late as for a wrong one.
constexpr const char* NoKeySalt = "no key of this name";

// Leaves the slot that was entered.
struct HashingTurn
{
    HashingSlots& Slots;
    ~HashingTurn() { Slots.Leave(); }
};

Database::TryLimits Limits(const Call& call)
{
    return {.PerTrier = TriesBeforeLock, .Ceiling = TriesBeforeKeyLock, .LockUntil = call.Seconds() + LockSeconds};
}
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

std::string HashPassword(Call& call, const std::string& salt, const std::string& password, const Refusal& busy,
                         const std::function<bool()>& mayHash)
{
    if (!call.Bounds.Hashing.Enter())
        throw busy;
    const account_keys::HashingTurn turn{call.Bounds.Hashing};
    if (mayHash && !mayHash())
        throw busy;
    std::string hash = engine::HmacSha256Hex(salt, password);
    for (int round = 1; round < account_keys::HashRounds; ++round)
        hash = engine::HmacSha256Hex(salt, hash);
    return hash;
}

Database::CountedTry CountTry(Call& call, const char* kind, const std::string& name)
{
    return call.Store.CountTry(kind, name, call.Address, call.Seconds(), account_keys::Limits(call));
}

bool JudgeTry(Call& call, const Database::CountedTry& counted, const std::string& password, const Refusal& busy)
{
    const auto mayHash = [&] { return call.Bounds.JudgedTriesPerAddress.Take(call.Address, call.Seconds()); };
    try
    {
        if (!counted.Key)
        {
            HashPassword(call, account_keys::NoKeySalt, password, busy, mayHash);
            return false;
        }
        return engine::SameSecret(HashPassword(call, counted.Key->Salt, password, busy, mayHash),
                                  counted.Key->SecretHash);
    }
    catch (const Refusal&)
    {
        call.Store.TakeBackTry(counted, account_keys::Limits(call), call.Seconds());
        throw;
    }
}

void ForgiveTries(Call& call, const Database::CountedTry& counted)
{
    call.Store.ForgiveTries(counted);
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
