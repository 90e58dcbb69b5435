/*
 * Picks a win motion's placement by stand number, and registers the win camera's tables and light
 * settings for reflection.
 */
#include "battle/presentation/camera/WinCamera.h"

WinCameraOffsetData::Placement WinCameraOffsetData::At(int stand) const
{
    switch (stand)
    {
    case 0: return {offset0, rotate0, scale0};
    case 1: return {offset1, rotate1, scale1};
    case 2: return {offset2, rotate2, scale2};
    case 3: return {offset3, rotate3, scale3};
    // A default Placement has a Scale of 1, so a stand outside 0 to 3 does not shrink to nothing.
    default: return {};
    }
}

REFLECT(WinCameraOffsetData, void,
        FIELDS(motion_name, offset0, rotate0, scale0, offset1, rotate1, scale1, offset2, rotate2, scale2, offset3,
               rotate3, scale3));
REFLECT(WinCameraOffset, engine::Asset, FIELDS(List, Value0));
REFLECT(WinCameraParam, AdjustParam,
        FIELDS(AmbientColor, LightColor, LightIntensity, LightDirection, MotionStartFrame));
