/*
 * Reads the two extremes of the outer border on each call and frames the corners they span.
 */
#include "battle/presentation/camera/CameraActBase.h"

/// Frames all of the scenery.
class CameraActFocusFull : public CameraActBase
{
protected:
    void CalcCameraPos() override { FramePoints(Corners(CameraCtrl()->OuterBorderMin, CameraCtrl()->OuterBorderMax)); }
};

REFLECT(CameraActFocusFull, CameraActBase);
