#pragma once

#include "battle/shell/framework/ShlBase.h"

/// A pillar of fire that tells its caster's act whom it has touched.
class ShlFireStorm : public ShlBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    float Radius = 0; ///< Of the ring on which it circles.
    UnitList HitList; ///< Each character once.
};
