/*
 * Builds its list anew at each calculation from the wanted character and the stage's
 * ResurrectPlayerList, so the framing follows changes to that list.
 */
#include "battle/character/PlayerBase.h"
#include "battle/presentation/camera/CameraActBase.h"
#include "battle/stage/StageCtrl.h"

/// Frames the players that are about to revive.
class CameraActFocusPlResurrect : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        UnitList units;
        Add(units, WantedCharacter());
        AddAll(units, StageCtrl::Instance()->ResurrectPlayerList);
        FrameUnitsIfAny(units);
    }
};

REFLECT(CameraActFocusPlResurrect, CameraActBase);
