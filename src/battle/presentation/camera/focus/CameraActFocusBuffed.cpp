/*
 * Copies the buffed units, adds the source if the request wants it and then the wanted character,
 * and frames the result at each calculation.
 */
#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the units buffed this turn.
class CameraActFocusBuffed : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        UnitList units = GameMain::Instance()->BuffedUnits;
        if (Request().TargetActiveChara)
            Add(units, Source());
        Add(units, WantedCharacter());
        FrameUnitsIfAny(units);
    }
};

REFLECT(CameraActFocusBuffed, CameraActBase);
