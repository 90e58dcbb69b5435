/*
 * Each calculation rebuilds its list from the enemies' shells, adds the wanted character to it and
 * frames the result, keeping nothing between calls.
 */
#include "battle/character/CharacterBase.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the active character with the enemies' shells.
class CameraActFocusEmShl : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        UnitList units = TargetShells(EnemyShells, {.AnyIfUnlisted = true});
        Add(units, WantedCharacter());
        FrameUnits(units);
    }
};

REFLECT(CameraActFocusEmShl, CameraActBase);
