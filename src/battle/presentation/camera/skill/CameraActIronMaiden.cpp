#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraActBase.h"
#include "battle/shell/framework/ShlBase.h"

/// Frames the requesting shell with the units hit so far.
class CameraActIronMaiden : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        UnitList units = GameMain::Instance()->AttackedUnits;
        Add(units, Source().As<ShlBase>());
        FrameUnitsIfAny(units);
    }
};

REFLECT(CameraActIronMaiden, CameraActBase);
