#pragma once

#include "battle/shell/framework/ShlBase.h"

class Em007;

/// The knight's sword in flight: a copy of the blade that thrusts out and swings back, pulling the players in.
class ShlEm007Sword : public ShlBase
{
public:
    Ref<::Em007> Em;
    Ref<engine::Node> swordObj;
    float vacuumSpd = 0;
    float vacuumRange = 0;

    void Init() override;
    void Final() override;
};
