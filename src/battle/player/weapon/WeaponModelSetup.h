#pragma once

#include "battle/framework/records/UnitSetup.h"

/// The effect that a weapon shows for one named action.
struct WeaponActionVfxData
{
    std::string ActionName;
    std::string VfxName;
};

/// A weapon's model with its scales and effects.
class WeaponModelSetup : public UnitModelSetup
{
public:
    enum class WeaponType
    {
        DEFAULT,
        BOOK,
    };

    /// The set-up of a piece of equipment; empty when it has no row or its bundle is not loaded.
    static Shared<WeaponModelSetup> GetWeaponModelSetup(int equipmentId);

    WeaponType Type = WeaponType::DEFAULT;
    float SmallScale = 1;
    float LargeScale = 1;
    std::string AuraVfxName;
    std::string AuraVfxNameLow;
    std::string AttackTracksVfxName;
    std::vector<WeaponActionVfxData> ActionVfxList;
};

/// The root asset of a weapon's bundle.
class WeaponBundle : public UnitBundle
{
public:
    Shared<::WeaponModelSetup> WeaponModelSetup;
};
