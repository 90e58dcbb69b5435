/*
 * Holds no state and leaves the whole calculation to the inherited FocusStage().
 */
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the whole arena.
class CameraActFocusStage : public CameraActBase
{
protected:
    void CalcCameraPos() override { FocusStage(); }
};

REFLECT(CameraActFocusStage, CameraActBase);
