#include "battle/framework/GameMain.h"
#include "battle/framework/UnitClass.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the caster with all that the switch sets off: the listed shells and the barrel bombs.
class CameraActDengerouSwitch : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        UnitList charges =
            TargetShells(PlayerShells | NpcShells, {.OwnOnly = false, .LivingOnly = Request().int0 == 0});
        for (const auto& object : GameMain::Instance()->Oms())
        {
            if (IsUnitOfClass(object, "Om0600"))
                charges.push_back(object);
        }
        FrameWithCaster(charges);
    }
};

REFLECT(CameraActDengerouSwitch, CameraActBase);
