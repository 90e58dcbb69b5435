/*
 * Holds each camera row until its start frame, counted in the unit's time, and then passes it to
 * CameraCtrl.
 */
#include "battle/presentation/sequence/CameraSequenceCtrl.h"

#include "battle/presentation/camera/CameraCtrl.h"

void CameraClip::Move()
{
    if (ReachesStart(CameraSequence->StartFrame))
        CameraCtrl::Instance()->SetCamera(CameraSequence, Unit);
}

void CameraSequenceCtrl::SetCameraSequence(Shared<CameraSequence> row)
{
    CameraClip& clip = CameraList.emplace_back();
    clip.Unit = Unit;
    clip.CameraSequence = row;
}

void CameraSequenceCtrl::Move()
{
    for (CameraClip& clip : CameraList)
        clip.Move();
    // A clip that has left INIT has made its request and is done.
    std::erase_if(CameraList, [](const CameraClip& clip) { return clip.Rno != CameraClip::RNO::INIT; });
}
