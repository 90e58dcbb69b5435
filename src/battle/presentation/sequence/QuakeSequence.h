#pragma once

#include "battle/presentation/camera/QuakeWork.h"
#include "battle/presentation/sequence/SequenceCtrl.h"

class MotionCtrl;

/// A camera shake that an act starts on a given frame.
class QuakeSequence
{
public:
    using QUAKE_CHANNEL = QuakeWork::QUAKE_CHANNEL;

    enum class DIRECTION
    {
        FORWARD,
        VELOCITY,
        VERTICAL,
        HORIZONTAL,
        SCALE, ///< Pulses the zoom.
    };

    float StartFrame = 0;
    float Frame = 60; ///< The shake's length.
    float Amplitude = 0.1f;
    float Frequency = 15;
    DIRECTION Direction = DIRECTION::FORWARD;
    QuakeWork::EASE_TYPE EaseType = QuakeWork::EASE_TYPE::LINEAR;
    QuakeWork::QUKAE_DELTA_TYPE DeltaType = QuakeWork::QUKAE_DELTA_TYPE::REALTIME;
    QUAKE_CHANNEL Channel = QUAKE_CHANNEL::DEFAULT;
    bool Loop = false; ///< Shakes again in every loop of the motion.
};

/// A running shake row.
class QuakeClip : public SequenceClip
{
public:
    void Move(Ref<MotionCtrl> motion);

    Shared<::QuakeSequence> QuakeSequence;

private:
    void Shake() const;
    Vec2 ScreenDirection() const;
};

/// Plays one channel of a unit's shake rows.
class QuakeSequenceCtrl : public SequenceCtrl
{
public:
    void SetQuakeSequence(Shared<QuakeSequence> row);
    /// Without a motion controller, looping rows play once.
    void Move(Ref<MotionCtrl> motion);
    void Kill() { QuakeList.clear(); }
    void Final() { Kill(); }

    std::vector<QuakeClip> QuakeList;
};
