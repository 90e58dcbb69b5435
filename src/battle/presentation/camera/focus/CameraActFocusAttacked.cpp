/*
 * Starts each calculation from a copy of the units hit, adds the wanted character and the target
 * shells of both sides, and frames what it has.
 */
#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraActBase.h"
#include "battle/shell/framework/ShlBase.h"

/// Frames the units hit this turn, with the attacker and its shells.
class CameraActFocusAttacked : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        UnitList units = GameMain::Instance()->AttackedUnits;
        // The cast lets only a shell through as the source here.
        if (Request().TargetActiveChara)
            Add(units, Source().As<ShlBase>());
        Add(units, WantedCharacter());
        AddAll(units, TargetShells(PlayerShells | EnemyShells, {}));
        FrameUnitsIfAny(units);
    }
};

REFLECT(CameraActFocusAttacked, CameraActBase);
