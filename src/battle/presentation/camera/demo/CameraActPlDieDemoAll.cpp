#include "battle/character/PlayerBase.h"
#include "battle/presentation/camera/CameraActBase.h"
#include "battle/stage/StageCtrl.h"

/// Frames all the players that the death demo is about.
class CameraActPlDieDemoAll : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        const auto stage = StageCtrl::Instance();
        if (stage->PlDieDemoIdx > 0)
            FrameUnits(UnitList(stage->DeadPlayerList.begin(), stage->DeadPlayerList.end()));
    }
};

REFLECT(CameraActPlDieDemoAll, CameraActBase);
