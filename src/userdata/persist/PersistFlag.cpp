/*
 * Tracks which version of the game ran last. UpdateVersion overwrites the saved LVersion, but
 * first the old value goes into a copy that lasts for this run and is not saved.
 */
#include "userdata/persist/PersistFlag.h"

#include "core/GameVersion.h"

UnstablePersist<PersistFlag::Flag> PersistFlag::info("flag.dat", "PersistFlag.Flag");

const std::string& PersistFlag::Flag::LVersionOnLaunch()
{
    _UpdateLVersionOnLaunch();
    return *_LVersionOnLaunch;
}

bool PersistFlag::Flag::IsLVersionOld() const
{
    return LVersion != GameVersion;
}

bool PersistFlag::Flag::IsLVersionOnLaunchOld()
{
    return LVersionOnLaunch() != GameVersion;
}

void PersistFlag::Flag::UpdateVersion()
{
    if (SVersion.empty())
        SVersion = GameVersion;
    // Has to precede the assignment below, or the copy would hold the current version.
    _UpdateLVersionOnLaunch();
    LVersion = GameVersion;
}

void PersistFlag::Flag::ResetAllInfo()
{
    EulaAgreedVersion.clear();
    SVersion.clear();
    LVersion.clear();
    _LVersionOnLaunch.reset();
}

void PersistFlag::Flag::_UpdateLVersionOnLaunch()
{
    // The first call takes the value; later ones keep it.
    if (!_LVersionOnLaunch)
        _LVersionOnLaunch = LVersion;
}

REFLECT(PersistFlag::Flag, void, FIELDS(EulaAgreedVersion, GamekitAutoSignupTried, SVersion, LVersion));
