#pragma once

#include "battle/presentation/camera/CameraActBase.h"

/// Frames the request's source unit, or the joint of it that the request names.
class CameraActFocusUnit : public CameraActBase
{
protected:
    void CalcCameraPos() override;
};
