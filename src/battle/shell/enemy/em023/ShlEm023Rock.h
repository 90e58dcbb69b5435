#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

/// A rock that the elemental boss lobs at a spot.
class ShlEm023Rock : public ShlBase
{
public:
    /// The velocity, in units a second, that carries a rock between these points.
    static std::optional<Vec3> GetSpd(Vec3 from, Vec3 to);

    /// Before the first frame. The rocks of a volley take their looks by their number.
    void Throw(Vec3 velocity, int number);
    void Init() override;
    void Final() override;
    void UpdatePos();
    bool HasLanded() const { return shlSpeed.y < 0 && Position.y < 0; }

private:
    Vec3 shlSpeed;
    Quat shlRotRot;
    size_t rockType = 0;
    VfxHandle VfxRock;
};
