/*
 * Starts from the stage's corners and adds the source's position if its class matches. Otherwise
 * it logs a warning and still frames the arena by itself.
 */
#include "battle/framework/UnitClass.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the arena and the sunflower that asked for it.
class CameraActFocusSunflower : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        std::vector<Vec3> points = StageCorners();
        if (IsUnitOfClass(Source(), "Om0904"))
            points.push_back(Source()->Position);
        else
            Log::Warning("Camera state error. The unit is not Om0904(sunflower).");
        FramePoints(points);
    }
};

REFLECT(CameraActFocusSunflower, CameraActBase);
