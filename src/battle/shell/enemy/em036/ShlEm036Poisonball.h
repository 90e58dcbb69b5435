#pragma once

#include "battle/shell/framework/ShlBase.h"

/// A ball of poison that the poison boss spits: it arcs to its landing point and lies there as a puddle for some of
/// the boss's turns. Water splashes it down.
class ShlEm036Poisonball : public ShlBase
{
public:
    void Init() override;
    void Splash() override { ToDown = true; }

    Vec3 SettingPos{};
    bool IsDirect = false; ///< It lands with a blow of its own where it comes down.
    bool ToDown = false;
};
