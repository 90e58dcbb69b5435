#include "battle/presentation/camera/CameraActBase.h"
#include "battle/stage/StageCtrl.h"

/// Frames the fallen player that the death demo has turned to.
class CameraActPlDieDemo : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        if (StageCtrl::Instance()->PlDieDemoIdx > 0)
            FrameUnits({CameraCtrl()->TargetUnit()});
    }
};

REFLECT(CameraActPlDieDemo, CameraActBase);
