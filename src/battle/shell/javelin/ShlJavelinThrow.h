#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

/// The knight's javelin, dropped from above onto a point ahead: it only strikes a unit once it has come down to the
/// unit's head.
class ShlJavelinThrow : public ShlBase
{
public:
    VfxHandle JavelinVfx;
    Vec3 Dir{}; ///< The line of the fall, from above the caster to the aimed point.
    float VfxScale = 0.7f;

    void Init() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
};
