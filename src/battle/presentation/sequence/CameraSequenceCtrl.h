#pragma once

#include "battle/presentation/camera/CameraSequence.h"
#include "battle/presentation/sequence/SequenceCtrl.h"

/// A camera request that waits for its start frame.
class CameraClip : public SequenceClip
{
public:
    void Move();

    Shared<::CameraSequence> CameraSequence;
};

/// Hands a unit's camera rows to the camera when their frames come.
class CameraSequenceCtrl : public SequenceCtrl
{
public:
    void SetCameraSequence(Shared<CameraSequence> row);
    void Move();
    void Kill() { CameraList.clear(); }
    void Final() { Kill(); }

    std::vector<CameraClip> CameraList;
};
