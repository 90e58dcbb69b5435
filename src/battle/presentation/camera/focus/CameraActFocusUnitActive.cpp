#include "battle/presentation/camera/CameraActBase.h"

/// Frames the request's source unit, or else the player whose turn it is.
class CameraActFocusUnitActive : public CameraActBase
{
protected:
    void CalcCameraPos() override { FrameUnits({CameraCtrl()->GetActiveUnit()}); }
};

REFLECT(CameraActFocusUnitActive, CameraActBase);
