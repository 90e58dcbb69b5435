#pragma once

#include "engine/math/Vector.h"

#include <optional>
#include <string>
#include <string_view>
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

/// The keyboard keys that tools read by themselves, beside the back and development keys: the digits of the main row
/// and of the keypad, the letters, the colon, the space bar and F1.
enum class Key
{
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Colon,
    Space,
    F1,
    Count,
};

/// The name that the desktop gives the key ("1", "Keypad 1", "Q", ":", "Space", "F1").
std::string_view KeyName(Key key);
/// The key of that name, or nothing.
std::optional<Key> FindKey(std::string_view name);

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

    /// The key went down in this frame, is down, or went up in this frame.
    static bool IsKeyDown(Key key);
    static bool IsKeyHeld(Key key);
    static bool IsKeyUp(Key key);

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
    /// A key change shows in one frame each, in order; a press of a key that is down (a repeat) is dropped.
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static TextInput& PendingText();

    /// Samples the input; the first step of each frame.
    static void BeginFrame(float deltaSeconds);
    static void Reset();
};

} // namespace engine
