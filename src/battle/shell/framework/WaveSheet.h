#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "engine/math/Mat4.h"

class ShlBase;

/// One sheet of a wave that sweeps the arena: an effect turned to face the camera and held at a fixed depth along
/// its view, so that the wall reads right from the tilted battle camera.
struct WaveSheet
{
    const char* Name;
    float RotX;
    float Offset;

    /// Plays the sheet on the shell, placed at the game plane's origin in the shell's facing, and billboards it;
    /// `pose` receives its pose.
    VfxHandle Play(const ShlBase& shell, engine::Mat4* pose = nullptr) const;
    /// Faces the effect to the camera at this sheet's depth over the shell, and answers its new pose.
    engine::Mat4 Billboard(const ShlBase& shell, const VfxHandle& vfx) const;
    /// The same for any angle and depth.
    static engine::Mat4 Billboard(const ShlBase& shell, const VfxHandle& vfx, float rotX, float offset);
};
