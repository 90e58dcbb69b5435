#include "battle/presentation/camera/CameraActBase.h"

/// Stops the camera where it is, until the next request.
class CameraActFocusNone : public CameraActBase
{
public:
    void Init() override
    {
        CameraActBase::Init();
        CameraCtrl()->LerpSpeed = 0;
        CameraCtrl()->LerpZoom = 0;
    }
};

REFLECT(CameraActFocusNone, CameraActBase);
