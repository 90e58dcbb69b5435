#pragma once

#include "battle/shell/wave/ShlWave.h"

/// A wall of flame that stands across the arena and sweeps over it. Its acts move only a position along the wall's
/// axis; the shell turns that into a place on the arena, and keeps the units it passes from sliding along the walls.
class ShlHellFire : public ShlWave
{
public:
    void Init() override;
    void MoveAfter() override;
    /// Puts the wall `pos` along its axis.
    void CalcPos(float pos, Vec3 moveDir);
};
