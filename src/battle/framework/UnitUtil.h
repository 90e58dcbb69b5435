#pragma once

#include "core/Core.h"

/// Converts between the flat game plane and the display space, which is stretched along the stage's depth axis.
struct UnitUtil
{
    static Vec3 ToDispPosition(Vec3 pos);
    /// Flattens onto the game plane: the tilted camera makes height read as depth.
    static Vec3 FromDispPosition(Vec3 dispPos);
    /// The exact inverse of ToDispPosition, which keeps the height. Shells and enemies are tuned against it.
    static Vec3 FromDispPositionBug(Vec3 dispPos);
    /// Blends from `quat` (rate 0) to the upright, depth-stretched facing (rate 1).
    static Quat ToDispRotation(Quat quat, float rate);
    static Vec3 ToDispScale(Vec3 scl, Quat rot);
    static Vec3 ToGamePlane(Vec3 pos);
    /// Not called yet: an effect placed at an offset from a unit would call this.
    static Vec3 GetOfsPosition(Vec3 ofs, Quat rot);
};
