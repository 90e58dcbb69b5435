#pragma once

#include "server/core/Call.h"

// What the two ways of taking an account to another device share: the device that asks, the hashing of passwords, and
// the move itself.
namespace server
{

// Wrong tries that lock a key, and for how long.
inline constexpr int TriesBeforeLock = 3;
inline constexpr int64_t LockSeconds = 24 * 60 * 60;

// The device that sends its own id and secret, as requests without a token do; none when the two do not belong
// together.
bool IsOwnDevice(Call& call, const std::string& deviceId, const std::string& secretKey);

// A device whose move was carried out but whose answer was lost asks again with its own id, which is gone: its secret
// now opens the device of the player that it moved, which is the answer that it lost.
std::optional<std::string> MovedDevice(Call& call, const std::string& secretKey, const std::string& playerId);

// A new random salt, and the stretched, salted hash of a password under it.
std::string NewSalt();
std::string HashPassword(const std::string& salt, const std::string& password);
bool IsPassword(const Database::AccountKey& key, const std::string& password);

// Counts a try of the key before its password is judged, so that the lock holds against tries sent all at once.
Database::CountedTry CountTry(Call& call, const char* kind, const std::string& name);
// A right password: what its try counted, and a lock that it closed, are taken back.
void ForgiveTries(Call& call, const Database::CountedTry& counted);

// The device of the key's player goes to the device that asked: the reply's old device id is what the new device
// signs in with from now on.
std::string MoveAccount(Call& call, const Database::AccountKey& key, const std::string& newDeviceId,
                        const std::string& newSecretKey);

} // namespace server
