#include "battle/character/CharacterBase.h"
#include "battle/presentation/camera/focus/CameraActFocusUnit.h"
#include "battle/stage/TurnManager.h"

/// Frames the unit at the head of the turn queue.
class CameraActFocusUnitNodeZero : public CameraActFocusUnit
{
public:
    void Init() override
    {
        CameraActFocusUnit::Init();
        if (const auto head = TurnManager::Instance()->HeadUnit())
            CameraCtrl()->CameraSrcUnit = head;
    }
};

REFLECT(CameraActFocusUnitNodeZero, CameraActFocusUnit);
