#pragma once

#include "core/Core.h"
#include "engine/input/Input.h"

namespace SorvaneLibrary
{
namespace Internal
{

/// One finger in one frame, as the tracker sees it.
struct Touch
{
    /// Since the tracker's previous record of this finger.
    Vec2 DeltaPosition;
    /// As the platform reports it.
    Vec2 DeltaPositionInTime;
    float DeltaTime = 0.0f;
    int FingerId = 0;
    engine::TouchPhase Phase = engine::TouchPhase::Began;
    Vec2 Position;
    Vec2 RawPosition;
    int TapCount = 0;
};

} // namespace Internal

enum class TouchTargetType
{
    GAME,
    UI,
    MAX,
};

/// The record of one finger for as long as it is down. It belongs to the interface if it began over an element.
class TouchInfo
{
public:
    TouchTargetType TargetType = TouchTargetType::GAME;
    bool IsUpdated = false;

    explicit TouchInfo(const Internal::Touch& touch);
    void UpdateTouch(const Internal::Touch& touch);

    Vec2& deltaPosition() { return _Touch.DeltaPosition; }
    /// Not called yet: a drag that measures its speed over a time would read this.
    Vec2& deltaPositionInTime() { return _Touch.DeltaPositionInTime; }
    float& deltaTime() { return _Touch.DeltaTime; }
    int& fingerId() { return _Touch.FingerId; }
    engine::TouchPhase& phase() { return _Touch.Phase; }
    Vec2& position() { return _Touch.Position; }
    /// Not called yet: a touch read before it is scaled to the screen would read this.
    Vec2& rawPosition() { return _Touch.RawPosition; }
    /// Not called yet: a double tap would read this.
    int& tapCount() { return _Touch.TapCount; }

private:
    Internal::Touch _Touch;
};

using TouchList = std::vector<Shared<TouchInfo>>;

} // namespace SorvaneLibrary
