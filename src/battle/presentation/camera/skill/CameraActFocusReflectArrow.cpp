#include "battle/character/CharacterBase.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the archer and its listed arrows, while there are any. `int0` admits spent arrows.
class CameraActFocusReflectArrow : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        std::vector<Vec3> points;
        for (const auto& arrow : TargetShells(PlayerShells, {.LivingOnly = Request().int0 == 0}))
            points.push_back(arrow->Position);
        if (const auto archer = WantedCharacter(); archer && !points.empty())
            points.push_back(archer->Position);
        FramePoints(points);
    }
};

REFLECT(CameraActFocusReflectArrow, CameraActBase);
