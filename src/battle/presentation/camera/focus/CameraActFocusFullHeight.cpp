#include "battle/presentation/camera/CameraActBase.h"

/// Keeps the width of the view that it takes over, and stretches it over the scenery's whole depth.
class CameraActFocusFullHeight : public CameraActBase
{
public:
    void Init() override
    {
        CameraActBase::Init();
        const auto camera = CameraCtrl();
        BorderMin = {camera->CameraTargetBounds.Min().x, 0, camera->OuterBorderMin.z};
        BorderMax = {camera->CameraTargetBounds.Max().x, 0, camera->OuterBorderMax.z};
    }

protected:
    void CalcCameraPos() override { FramePoints(Corners(BorderMin, BorderMax)); }

private:
    Vec3 BorderMin;
    Vec3 BorderMax;
};

REFLECT(CameraActFocusFullHeight, CameraActBase);
