#pragma once

#include "server/core/Call.h"

// What the two ways of taking an account to another device share: the device that asks, the hashing of passwords, and
// the move itself.
namespace server
{

// Wrong tries by one device that lock it out of a key, and for how long; each wider level of the party that tries (its
// address, then the networks around it) is locked out after twice as many as the level within it. A party's tries
// lock only that party out, so that a player whose code or address strangers know keeps its own tries, however many
// addresses they bring.
inline constexpr int TriesBeforeLock = 3;
inline constexpr int64_t LockSeconds = 24 * 60 * 60;

// The device that sends its own id and secret, as requests without a token do; none when the two do not belong
// together.
bool IsOwnDevice(Call& call, const std::string& deviceId, const std::string& secretKey);

// A device whose move was carried out but whose answer was lost asks again with its own id, which is gone: its secret
// now opens the device of the player that it moved, which is the answer that it lost.
std::optional<std::string> MovedDevice(Call& call, const std::string& secretKey, const std::string& playerId);

// A new random salt, and the stretched, salted hash of a password under it. Only a few requests hash at once: when
// the server is too busy for one more, `busy` is thrown.
std::string NewSalt();
// `mayHash`, asked once a slot is had, can still turn the request away as busy: a bound that it keeps is then spent
// only by requests that are carried out.
std::string HashPassword(Call& call, const std::string& salt, const std::string& password, const Refusal& busy,
                         const std::function<bool()>& mayHash = {});

// One try of a key's password, as it was counted and judged.
struct JudgedTry
{
    Database::CountedTry Counted;
    // Never for a try that was turned away by a lock, nor for a name that has no key.
    bool IsRight = false;
};

// Tries the password of the key of that name, by the device that asks. A try that the server is too busy to judge, or
// that comes from an address that has had too many passwords judged of late, or that finds the counts of all tries full
// with no room for its own (`Database::KeyTries`), throws `busy` before anything is counted.
// Any other is counted, in the one write that also judges it against the locks, and a try that they do not turn away is
// judged: a name without a key, or with an expired one, counts and takes as long as a wrong password, so that the
// answers tell nobody which names have a key.
JudgedTry TryPassword(Call& call, const char* kind, const std::string& name, const std::string& deviceId,
                      const std::string& password, const Refusal& busy);
// A right password: the device's count starts again.
void ForgiveTries(Call& call, const Database::CountedTry& counted);

// The device of the key's player goes to the device that asked: the reply's old device id is what the new device
// signs in with from now on.
std::string MoveAccount(Call& call, const Database::AccountKey& key, const std::string& newDeviceId,
                        const std::string& newSecretKey);

} // namespace server
