#include "battle/character/PlayerBase.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the active character with the shells of its side, while there are any. `int0` admits dead shells.
class CameraActFocusShl : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        int sides = PlayerShells | NpcShells;
        if (const auto player = CameraCtrl()->GetActiveCharacter().As<PlayerBase>())
            sides = player->IsPlayer ? PlayerShells : NpcShells;
        UnitList units = TargetShells(sides, {.LivingOnly = Request().int0 == 0, .AnyIfUnlisted = true});
        if (units.empty())
            return;
        Add(units, WantedCharacter());
        FrameUnits(units);
    }
};

REFLECT(CameraActFocusShl, CameraActBase);
