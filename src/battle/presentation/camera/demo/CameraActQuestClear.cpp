#include "battle/presentation/camera/CameraActBase.h"

/// Frames the arena's width and nearly all of the scenery's depth.
class CameraActQuestClear : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        constexpr float BottomTrim = 2;
        const auto camera = CameraCtrl();
        FramePoints(Corners({camera->InnerBorderMin.x, 0, camera->OuterBorderMin.z + BottomTrim},
                            {camera->InnerBorderMax.x, 0, camera->OuterBorderMax.z}));
    }
};

REFLECT(CameraActQuestClear, CameraActBase);
