/*
 * Collects players and enemies anew at each calculation and strikes out the living, so a unit
 * joins the frame once its IsDead is set. NPCs are not considered.
 */
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the dead of the party and of the enemies.
class CameraActFocusDead : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        UnitList units;
        AddAll(units, GameMain::Instance()->Players);
        AddAll(units, GameMain::Instance()->Enemies());
        std::erase_if(units, [](const Ref<UnitBase>& unit) { return !unit->IsDead; });
        FrameUnits(units);
    }
};

REFLECT(CameraActFocusDead, CameraActBase);
