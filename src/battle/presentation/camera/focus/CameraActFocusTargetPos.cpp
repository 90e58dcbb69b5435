#include "battle/character/CharacterBase.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the points that the source unit and its listed shells aim at.
class CameraActFocusTargetPos : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        std::vector<Vec3> points;
        if (const auto source = Source())
            points.push_back(source->TargetPos);
        if (const auto character = WantedCharacter())
            points.push_back(character->Position);
        for (const auto& shell : ListedOwnShells(PlayerShells | EnemyShells))
            points.push_back(shell->TargetPos);
        FramePoints(points);
    }
};

REFLECT(CameraActFocusTargetPos, CameraActBase);
