#pragma once

#include "core/Core.h"

/// A sample data asset: how a designer's record with its own enumerations is declared.
class PlayerInfo : public engine::Asset
{
public:
    enum class JOB
    {
        NONE = 0,
        WARRIOR = 1,
        FIGHTER = 2,
        MAGE = 3,
        PRIEST = 4,
    };
    enum class SEX
    {
        NONE = 0,
        MALE = 1,
        FEMALE = 2,
    };
    enum class WEAPON_CATEGORY
    {
        NONE = 0,
        SWORD = 1,
        AXE = 2,
        MACE = 3,
    };

    std::string PlayerName;
    JOB Job = JOB::NONE;
    SEX Sex = SEX::NONE;
    WEAPON_CATEGORY Weapon = WEAPON_CATEGORY::NONE;
    int Level = 1;
    int Exp = 0;
};
