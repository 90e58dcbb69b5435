#include "battle/presentation/camera/CameraActBase.h"

/// Frames the points `float0` and `float1` ahead of where the active unit stood, and without `int0` the arena's centre.
class CameraActFocusEmForward : public CameraActBase
{
public:
    void Init() override
    {
        CameraActBase::Init();
        PosList.clear();
        const auto unit = CameraCtrl()->GetActiveUnit();
        if (!unit)
            return;
        const Vec3 facing = unit->Rotation * Vec3::Forward;
        PosList = {unit->Position + facing * Request().float0, unit->Position + facing * Request().float1};
        if (Request().int0 <= 0)
            PosList.push_back(Vec3::Zero);
    }

protected:
    void CalcCameraPos() override
    {
        if (!PosList.empty())
            CameraCtrl()->SetCameraPos(PosList, Vec3::Zero);
    }

private:
    std::vector<Vec3> PosList;
};

REFLECT(CameraActFocusEmForward, CameraActBase);
