#pragma once

#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace engine
{

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

/// One finger in one frame. Positions are screen pixels from the bottom left.
struct Touch
{
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;
    Vec2 RawPosition;
    Vec2 DeltaPosition;
    /// Seconds since the touch last changed.
    float DeltaTime = 0.0f;
    int TapCount = 1;
};

/// What the keyboard did in one frame, for the focused text field.
struct TextInput
{
    std::string Typed;
    /// The text that the input method has not committed yet.
    std::string Composition;
    int Backspaces = 0;
    bool Submitted = false;
};

/// The player's input as sampled at the start of the frame. There is one finger: the mouse, or the first on a screen.
class Input
{
public:
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    /// The back key (Escape) was released.
    static bool IsBackKeyUp();
    static bool IsBackKeyHeld();
    /// The development key (F1) was released; only the debug overlay listens to it.
    static bool IsDebugKeyUp();
    /// Mouse-wheel notches, positive upwards, and where the pointer is, pressed or not.
    static float WheelDelta();
    static Vec2 PointerPosition();

    static const TextInput& Text();
    /// A text field turns this on while it has the focus, which brings up the input method.
    static void SetTextInputActive(bool active);
    static bool IsTextInputActive();

    // The device's side, for the window, scripts and tests: all of it shows from the next frame on. A press and its
    // release always fall into different frames.
    static void PressPointer(Vec2 position);
    static void MovePointer(Vec2 position);
    static void ReleasePointer(Vec2 position);
    static void TurnWheel(float notches);
    static void PressBackKey();
    static void ReleaseBackKey();
    static void ReleaseDebugKey();
    static TextInput& PendingText();

    /// Samples the input; the first step of each frame.
    static void BeginFrame(float deltaSeconds);
    static void Reset();
};

} // namespace engine
