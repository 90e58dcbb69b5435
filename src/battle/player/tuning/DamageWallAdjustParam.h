#pragma once

#include "battle/framework/records/AdjustParam.h"

/// The effects that draw a damage wall along the arena's border and at its corners.
class DamageWallAdjustParam : public AdjustParam
{
public:
    std::vector<std::string> VfxList() const
    {
        return {BorderVfxAppear, BorderVfx, CornerVfxAppear, CornerVfx, CornerVfxAppearLight, CornerVfxLight};
    }

    std::string BorderVfxAppear;
    std::string BorderVfx;
    std::string CornerVfxAppear;
    std::string CornerVfxAppearLight;
    std::string CornerVfx;
    std::string CornerVfxLight;
};
