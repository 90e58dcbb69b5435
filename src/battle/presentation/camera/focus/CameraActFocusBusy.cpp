#include "battle/presentation/camera/focus/CameraActFocusAll.h"

/// Frames every unit that has been busy inside the arena since the act began.
class CameraActFocusBusy : public CameraActFocusAll
{
public:
    void Init() override
    {
        CameraActFocusAll::Init();
        unitList.clear();
    }

protected:
    void FrameArenaUnits() override
    {
        for (const auto& unit : UnitsInStage(PlayerShells | EnemyShells))
        {
            if (unit->Busy())
                Add(unitList, unit);
        }
        FrameUnits(unitList);
    }

private:
    UnitList unitList;
};

REFLECT(CameraActFocusBusy, CameraActFocusAll);
