#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"
#include "engine/math/Mat4.h"

class CharacterBase;

/// A wall of water or flame that sweeps across the arena. Three sheets of effect (lower, upper and bubbles) face the
/// camera at fixed depths along the view; the shell's acts move a position along the upper sheet's axis, which
/// `MatCnv` turns into the wave front on the arena.
class ShlWave : public ShlBase
{
public:
    /// One sheet: its effect, its tilt about X and its depth offset (larger is nearer the camera).
    struct Sheet
    {
        const char* name;
        float rotX;
        float offset;
    };

    struct Sheets
    {
        Sheet Lower;
        Sheet Upper;
        Sheet Bubble;
    };

    void Final() override;

    /// Puts a wave's hit on its wave's front.
    static void RideFront(ShlBase& hit);
    /// Plays the splash of a wave on whom its hit strikes, at their size.
    static void SplashOn(CharacterBase& character);

    /// Faces the effect to the camera at the sheet's depth along the view, and answers its new pose.
    engine::Mat4 Billboard(const VfxHandle& vfx, float rotX, float offset) const;
    /// The pose that Billboard would give a sheet whose Z axis points along `zDir`, touching no effect.
    engine::Mat4 GetMat(Vec3 zDir, float rotX, float offset) const;

    VfxHandle VfxLower;
    VfxHandle VfxUpper;
    VfxHandle VfxBubble;
    engine::Mat4 MatUpper = engine::Mat4::Identity; ///< The upper sheet's pose at the start.
    engine::Mat4 MatCnv = engine::Mat4::Identity;   ///< From the upper sheet's frame to the arena.

protected:
    /// Plays the three sheets on the shell and places them; `MatUpper` takes the upper sheet's pose, or the pose it
    /// would have when that sheet cannot be played.
    void PlaySheets(const Sheets& sheets);
    /// Places the sheets again where the wave now is.
    void FollowSheets(const Sheets& sheets);

private:
    Quat SheetRotation(Vec3 zDir, float rotX) const;
    Vec3 SheetPosition(float offset) const;
};
