/*
 * Registers the damage wall's effect names for reflection, under its base record.
 */
#include "battle/player/tuning/DamageWallAdjustParam.h"

REFLECT(DamageWallAdjustParam, AdjustParam,
        FIELDS(BorderVfxAppear, BorderVfx, CornerVfxAppear, CornerVfxAppearLight, CornerVfx, CornerVfxLight));
