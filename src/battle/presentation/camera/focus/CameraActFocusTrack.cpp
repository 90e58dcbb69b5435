#include "battle/presentation/camera/CameraActBase.h"

/// Frames where the source unit started, where it is, and the point at the request's offset from it.
class CameraActFocusTrack : public CameraActBase
{
public:
    void Init() override
    {
        CameraActBase::Init();
        PosList = {Source() ? Source()->Position : Vec3::Zero, Vec3::Zero, Vec3::Zero};
    }

protected:
    void CalcCameraPos() override
    {
        if (const auto source = Source())
            PosList = {PosList.front(), source->Position,
                       source->Position + source->Rotation * CameraCtrl()->CameraTargetOfs};
        CameraCtrl()->SetCameraPos(PosList, Vec3::Zero);
    }

private:
    std::vector<Vec3> PosList;
};

REFLECT(CameraActFocusTrack, CameraActBase);
