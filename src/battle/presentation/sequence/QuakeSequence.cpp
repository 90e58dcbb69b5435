/*
 * Starts camera shakes when their rows' start frames come, and again on each motion loop for
 * looping rows. Clips stay listed after shaking, so that Move can rewind them; Kill removes them.
 */
#include "battle/presentation/sequence/QuakeSequence.h"

#include "battle/character/motion/MotionCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraCtrl.h"

void QuakeClip::Move(Ref<MotionCtrl> motion)
{
    if (ReachesStart(QuakeSequence->StartFrame))
        Shake();
    else if (Rno == RNO::MOVE && QuakeSequence->Loop && motion && motion->IsMotionLoopEnd)
        Rewind();
}

void QuakeClip::Shake() const
{
    const ::QuakeSequence& row = *QuakeSequence;
    // Turns a length in frames into seconds.
    const float period = row.Frame / GameMain::FPS;
    if (row.Direction == QuakeSequence::DIRECTION::SCALE)
    {
        CameraCtrl::Instance()->SetLongitudeQuake(row.Amplitude, period, row.Frequency, row.DeltaType, row.Channel);
        return;
    }
    const Vec2 offset = ScreenDirection() * row.Amplitude;
    CameraCtrl::Instance()->SetQuake(offset.x, offset.y, period, row.Frequency, row.EaseType, row.DeltaType,
                                     row.Channel);
}

// Maps the ground plane to the screen: world x becomes screen x and world z becomes screen y. A
// unit facing along x with Amplitude 0.1 shakes by (0.1, 0).
Vec2 QuakeClip::ScreenDirection() const
{
    const Vec2 vertical{0, 1};
    switch (QuakeSequence->Direction)
    {
    case QuakeSequence::DIRECTION::FORWARD: {
        const Vec3 forward = Unit->Rotation * Vec3::Forward;
        return {forward.x, forward.z};
    }
    case QuakeSequence::DIRECTION::VELOCITY: {
        const Vec2 heading = Vec2{Unit->Velocity.x, Unit->Velocity.z}.Normalized();
        // A unit that stands still has no heading and shakes vertically.
        return heading.LengthSquared() > 0 ? heading : vertical;
    }
    case QuakeSequence::DIRECTION::HORIZONTAL: return {1, 0};
    default: return vertical;
    }
}

void QuakeSequenceCtrl::SetQuakeSequence(Shared<QuakeSequence> row)
{
    QuakeClip& clip = QuakeList.emplace_back();
    clip.Unit = Unit;
    clip.QuakeSequence = row;
}

void QuakeSequenceCtrl::Move(Ref<MotionCtrl> motion)
{
    for (QuakeClip& clip : QuakeList)
        clip.Move(motion);
}

REFLECT_ENUM(QuakeSequence::DIRECTION, FORWARD, VELOCITY, VERTICAL, HORIZONTAL, SCALE);
REFLECT(QuakeSequence, void,
        FIELDS(StartFrame, Frame, Amplitude, Frequency, Direction, EaseType, DeltaType, Channel, Loop));
