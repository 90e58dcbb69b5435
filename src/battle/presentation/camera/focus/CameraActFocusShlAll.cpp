#include "battle/presentation/camera/CameraActBase.h"

/// Frames the party's shells, whoever fired them, while there are any. `int0` admits dead shells.
class CameraActFocusShlAll : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        const UnitList shells =
            TargetShells(PlayerShells, {.OwnOnly = false, .LivingOnly = Request().int0 == 0, .AnyIfUnlisted = true});
        if (!shells.empty())
            FrameWithCaster(shells);
    }
};

REFLECT(CameraActFocusShlAll, CameraActBase);
