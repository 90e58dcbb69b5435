#include "battle/character/CharacterBase.h"
#include "battle/presentation/camera/focus/CameraActGathering.h"

/// Frames the source unit with every unit that it or its listed shells have aimed at.
class CameraActFocusTargetUnit : public CameraActGathering
{
protected:
    void Gather() override
    {
        AddWithTarget(Source());
        AddWithTarget(WantedCharacter());
        for (const auto& shell : ListedOwnShells(PlayerShells | EnemyShells))
        {
            const auto target = shell->TargetUnit();
            Add(unitList, target ? target : shell);
        }
    }

private:
    void AddWithTarget(Ref<UnitBase> unit)
    {
        if (!unit)
            return;
        Add(unitList, unit);
        Add(unitList, unit->TargetUnit());
    }
};

REFLECT(CameraActFocusTargetUnit, CameraActGathering);
