#include "battle/presentation/camera/CameraActBase.h"

/// Frames a joint of the caster and the place of its target; without that joint, the caster.
class CameraActBlackRain : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        if (const auto joint = SourceJointPosition())
            FramePoints({*joint, Source()->TargetUnitPos()});
        else
            FrameUnitsIfAny({Source()});
    }
};

REFLECT(CameraActBlackRain, CameraActBase);
