#pragma once

#include "battle/shell/framework/ShlBase.h"

/// Keeps the units that one use of Venom Nail has already poisoned, for the skill's acts to share.
class ShlVenomNail : public ShlBase
{
public:
    UnitList AttackedUnits;

    void Init() override;
    void Move() override;
};
