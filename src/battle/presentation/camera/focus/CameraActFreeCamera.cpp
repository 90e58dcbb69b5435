#include "battle/presentation/camera/CameraActBase.h"

/// Lets the camera settle on the box that the previous act left.
class CameraActFreeCamera : public CameraActBase
{
};

REFLECT(CameraActFreeCamera, CameraActBase);
