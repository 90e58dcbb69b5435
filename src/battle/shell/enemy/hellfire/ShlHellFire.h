#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"
#include "engine/math/Mat4.h"

/// A wall of flame that stands across the arena and sweeps over it. Its acts move only a position along the wall's
/// axis; the shell turns that into a place on the arena, and keeps the units it passes from sliding along the walls.
class ShlHellFire : public ShlBase
{
public:
    void Init() override;
    void MoveAfter() override;
    void Final() override;
    /// Puts the wall `pos` along its axis.
    void CalcPos(float pos, Vec3 moveDir);
    /// Faces the effect to the camera at a fixed depth along the view, and answers its new pose.
    engine::Mat4 Billboard(const VfxHandle& vfx, float rotX, float offset) const;

    VfxHandle VfxLower;
    VfxHandle VfxUpper;
    VfxHandle VfxBubble;
    engine::Mat4 MatUpper = engine::Mat4::Identity;
    engine::Mat4 MatCnv = engine::Mat4::Identity;
};
