/*
 * Looks for the joint on each call and falls back to the unit when there is none.
 */
#include "battle/presentation/camera/focus/CameraActFocusUnit.h"

void CameraActFocusUnit::CalcCameraPos()
{
    if (const auto joint = SourceJointPosition())
        FramePoints({*joint});
    else
        FrameUnitsIfAny({Source()});
}

REFLECT(CameraActFocusUnit, CameraActBase);
