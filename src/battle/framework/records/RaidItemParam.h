#pragma once

#include "core/Core.h"

/// The strength of the items that a party can take into a quest.
class RaidItemParam : public engine::Asset
{
public:
    int AttackPowerAddValue = 0;
    int AttackMagicAddValue = 0;
    float DamageCutRate = 0;
    int RecoveryMana = 0;
};
