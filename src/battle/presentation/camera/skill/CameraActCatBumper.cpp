#include "battle/character/CharacterBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraActBase.h"
#include "battle/stage/StageCtrl.h"

/// Frames the caster and the points `float0` above the listed shells that it has placed this turn.
class CameraActCatBumper : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        std::vector<Vec3> points;
        if (const auto character = WantedCharacter())
            points.push_back(character->Position);
        for (const auto& shell : StageCtrl::Instance()->EntryShlInTurn)
        {
            if (CheckTargetShl(shell, {}))
                points.push_back(UnitUtil::FromDispPosition(shell->GetNode()->Position()) +
                                 Vec3::Up * Request().float0);
        }
        FramePoints(points);
    }
};

REFLECT(CameraActCatBumper, CameraActBase);
