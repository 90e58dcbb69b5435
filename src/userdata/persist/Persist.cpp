#include "userdata/persist/Persist.h"

#include "engine/platform/Digest.h"

SaveFile<Persist::Auth> Persist::auth("auth.dat", "Persist.Auth", engine::FileAccess::OwnerOnly);
SaveFile<Persist::Auth> Persist::auth_alias("auth_alias.dat", "Persist.Auth", engine::FileAccess::OwnerOnly);
UnstablePersist<Persist::DLC> Persist::dlc("dlc.dat", "Persist.DLC");

void Persist::Auth::setDefault()
{
    // One machine can hold several profiles, so each counts as a device of its own.
    if (UUID.empty())
        UUID = engine::NewGuid();
    if (SecretKey.empty())
        SecretKey = engine::NewGuid();
}

void Persist::Auth::ResetAllAuthInfo()
{
    SecretKey.clear();
    DeviceID.clear();
    setDefault();
}

REFLECT(Persist::Auth, void, FIELDS(UUID, SecretKey, DeviceID));
REFLECT(Persist::DLC, void, FIELDS(Version));
