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
class HashingTurn
{
public:
    explicit HashingTurn(HashingSlots& slots) : _Slots(slots) {}
    HashingTurn(const HashingTurn&) = delete;
    HashingTurn& operator=(const HashingTurn&) = delete;
    ~HashingTurn() { _Slots.Leave(); }

private:
    HashingSlots& _Slots;
};

// The wait for a slot and the hashing take long, and a request that held its snapshot through them would hold up the
// log's restart, and so every write, behind it.
bool EnterHashing(Call& call)
{
    bool isEntered = false;
    call.Store.AwayFromSnapshot([&] { isEntered = call.Bounds.Hashing.Enter(call.Party()); });
    return isEntered;
}

std::string Stretch(const std::string& salt, const std::string& password)
{
    std::string hash = engine::HmacSha256Hex(salt, password);
    for (int round = 1; round < HashRounds; ++round)
        hash = engine::HmacSha256Hex(salt, hash);
    return hash;
}

// The party that tries, at each level widest first, and the tries that lock each out: the device its own three, and
// each wider level twice as many as the one within it, so that a crowd of devices or addresses in one network is
// held back as one party.
Database::TryLimits Limits(const Call& call, const std::string& deviceId)
{
    Database::TryLimits limits{.LockUntil = call.Seconds() + LockSeconds, .Address = call.Address, .Device = deviceId};
    const Party party = call.Party().WithAccount("device:" + deviceId);
    const auto& levels = party.Levels();
    int tries = TriesBeforeLock << (levels.size() - 1);
    for (const Party::Level& level : levels)
    {
        limits.Levels.push_back({level.key, tries});
        tries /= 2;
    }
    return limits;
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
    if (!account_keys::EnterHashing(call))
        throw busy;
    const account_keys::HashingTurn turn(call.Bounds.Hashing);
    if (mayHash && !mayHash())
        throw busy;
    std::string hash;
    call.Store.AwayFromSnapshot([&] { hash = account_keys::Stretch(salt, password); });
    return hash;
}

JudgedTry TryPassword(Call& call, const char* kind, const std::string& name, const std::string& deviceId,
                      const std::string& password, const Refusal& busy)
{
    const Database::TryLimits limits = account_keys::Limits(call, deviceId);
    JudgedTry judged{.Counted = {.Kind = kind, .Name = name}};
    // A party that its snapshot finds locked out is told so at once, and holds no slot of the hashing.
    if (const int64_t lockedUntil = call.Store.LockOfTry(kind, name, limits, call.Seconds()))
    {
        judged.Counted.LockedUntil = lockedUntil;
        return judged;
    }
    // Nothing is counted before the address's share and a slot are had, so that a try refused as busy leaves nothing
    // to take back.
    // A device whose address has had its share may have one try per 2 minutes beyond it.
    NestedAllowance& share = call.Bounds.JudgedTries;
    Allowance& beyond = call.Bounds.JudgedTriesBeyondTheAddress;
    const Party party = call.Party();
    const bool shared = share.Take(party, call.Seconds());
    if (!shared && !beyond.Take(deviceId, call.Seconds()))
        throw busy;
    const auto giveBack = [&] {
        if (shared)
            share.GiveBack(party);
        else
            beyond.GiveBack(deviceId);
    };
    if (!account_keys::EnterHashing(call))
    {
        giveBack();
        throw busy;
    }
    const account_keys::HashingTurn turn(call.Bounds.Hashing);
    judged.Counted = call.Store.CountTry(kind, name, limits, call.Seconds());
    if (judged.Counted.IsFull)
    {
        giveBack();
        throw busy;
    }
    // A try that the count turned away is not judged, and spends nothing of the address's share.
    if (judged.Counted.Number == 0)
    {
        giveBack();
        return judged;
    }
    const auto& key = judged.Counted.Key;
    std::string hash;
    call.Store.AwayFromSnapshot(
        [&] { hash = account_keys::Stretch(key ? key->Salt : account_keys::NoKeySalt, password); });
    judged.IsRight = key && engine::SameSecret(hash, key->SecretHash);
    return judged;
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
