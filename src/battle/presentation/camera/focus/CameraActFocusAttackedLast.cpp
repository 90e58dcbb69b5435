#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/object/framework/OmBase.h"
#include "battle/presentation/camera/focus/CameraActGathering.h"

/// Frames the attacker and every unit that has been the latest one hit since the act began.
class CameraActFocusAttackedLast : public CameraActGathering
{
protected:
    void Gather() override
    {
        if (const auto character = WantedCharacter())
            Add(unitList, character);
        else if (Request().TargetActiveChara)
            Add(unitList, Source().As<OmBase>());
        if (const UnitList& attacked = GameMain::Instance()->AttackedUnits; !attacked.empty())
            Add(unitList, attacked.back());
    }
};

REFLECT(CameraActFocusAttackedLast, CameraActGathering);
