/*
 * Gathers what the device reports and shows it as one steady picture per frame. The device's calls
 * mostly write to state.Next; BeginFrame moves that into the fields that the queries read. Only
 * the held back key and the text input switch change at once. Presses, releases and key changes
 * wait in queues, so that those which cannot show in this frame show in a later one. The frame
 * steps registered here sample the input early in the input phase and clear it on a reset.
 */
#include "engine/input/Input.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

#include <array>
#include <bitset>
#include <deque>
#include <optional>
#include <utility>

namespace engine
{
namespace input
{

// The longest pause between a release and the next press that still counts as a multiple tap.
constexpr float MultiTapSeconds = 0.3f;

struct ButtonChange
{
    bool IsPress = false;
    Vec2 Position;
};

// Count must stay the last enumerator, since it sizes the key sets and the name table.
constexpr size_t KeyCount = static_cast<size_t>(Key::Count);
using KeySet = std::bitset<KeyCount>;

struct KeyChange
{
    Key Which = Key::Space;
    bool IsPress = false;
};

/// What the device has reported since the last frame.
struct Pending
{
    std::deque<ButtonChange> Changes;
    std::deque<KeyChange> KeyChanges;
    Vec2 Pointer;
    float Wheel = 0.0f;
    bool BackKeyUp = false;
    bool DebugKeyUp = false;
    TextInput Text;
};

struct State
{
    Pending Next;
    std::vector<Touch> Touches;
    Vec2 Pointer;
    float Wheel = 0.0f;
    bool BackKeyUp = false;
    bool DebugKeyUp = false;
    TextInput Text;
    bool BackKeyHeld = false;
    KeySet KeysHeld;
    KeySet KeysDown;
    KeySet KeysUp;
    bool TextInputActive = false;
    float SecondsSinceRelease = MultiTapSeconds;
    int TapCount = 0;
};

State state;

/// The oldest press (or release) not yet shown; changes to the state that the finger is already in are dropped.
std::optional<Vec2> TakeChange(bool isPress)
{
    for (auto& changes = state.Next.Changes; !changes.empty();)
    {
        // Looks for a press in "release, press, release" by dropping the first release, taking the
        // press and leaving the last release queued.
        const ButtonChange change = changes.front();
        changes.pop_front();
        if (change.IsPress == isPress)
            return change.Position;
    }
    return std::nullopt;
}

// Runs only while no finger is down, so SecondsSinceRelease measures the pause between touches.
// The touch starts where the press happened, even if the pointer has moved on since.
void BeginTouch(float deltaSeconds)
{
    state.SecondsSinceRelease += deltaSeconds;
    const std::optional<Vec2> position = TakeChange(true);
    if (!position)
        return;
    // A press 0.2 seconds after the release raises the count from 1 to 2; after 0.4 seconds it
    // starts again at 1.
    state.TapCount = state.SecondsSinceRelease < MultiTapSeconds ? state.TapCount + 1 : 1;
    Touch& touch = state.Touches.emplace_back();
    touch.Position = touch.RawPosition = *position;
    touch.TapCount = state.TapCount;
}

void ContinueTouch(Touch& touch, float deltaSeconds)
{
    const std::optional<Vec2> release = TakeChange(false);
    // In the frame of the release, its own position counts, as the pointer may have moved since.
    const Vec2 position = release.value_or(state.Next.Pointer);
    // Phase is still the last frame's here, so time adds up while the touch rests: two still
    // frames and then a move, at 0.02 seconds each, report 0.02, 0.04 and 0.06.
    touch.DeltaTime = deltaSeconds + (touch.Phase == TouchPhase::Stationary ? touch.DeltaTime : 0.0f);
    touch.DeltaPosition = position - touch.Position;
    touch.Position = touch.RawPosition = position;
    touch.Phase = touch.DeltaPosition.LengthSquared() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    if (release)
    {
        // Comes after the choice between Moved and Stationary, which it overrides.
        touch.Phase = TouchPhase::Ended;
        state.SecondsSinceRelease = 0.0f;
    }
}

/// Shows at most one change of each key, the oldest; a change to the state that the key is already in is dropped, and
/// so is a later change of a key that has just changed, which waits for the next frame.
void BeginKeys()
{
    state.KeysDown.reset();
    state.KeysUp.reset();
    KeySet changed;
    std::deque<KeyChange> later;
    for (const KeyChange& change : state.Next.KeyChanges)
    {
        const size_t index = static_cast<size_t>(change.Which);
        // Must come before the test against KeysHeld. With press, release and press in one frame,
        // the last press would otherwise match the held state and be lost; this way the three show
        // in three frames.
        if (changed[index])
        {
            later.push_back(change);
            continue;
        }
        if (state.KeysHeld[index] == change.IsPress)
            continue;
        changed[index] = true;
        state.KeysHeld[index] = change.IsPress;
        (change.IsPress ? state.KeysDown : state.KeysUp)[index] = true;
    }
    state.Next.KeyChanges = std::move(later);
}

// Indexed by Key, so the order must follow the enum. A name missing at the end would compile and
// leave an empty string.
constexpr std::array<std::string_view, KeyCount> KeyNames = {
    "0",        "1",        "2",        "3",        "4",        "5",        "6",        "7",        "8",
    "9",        "Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7",
    "Keypad 8", "Keypad 9", "A",        "B",        "C",        "D",        "E",        "F",        "G",
    "H",        "I",        "J",        "K",        "L",        "M",        "N",        "O",        "P",
    "Q",        "R",        "S",        "T",        "U",        "V",        "W",        "X",        "Y",
    "Z",        ":",        "Space",    "F1",
};

// Ahead of everything else that reads the input.
const FrameStep sampleStep(Frame::Phase::Input, -100, [] { Input::BeginFrame(Time::UnscaledDelta()); });
const FrameStep resetStep(Frame::Phase::Reset, 0, Input::Reset);

} // namespace input

std::string_view KeyName(Key key)
{
    // Throws std::out_of_range for a value outside the table, such as Key::Count.
    return input::KeyNames.at(static_cast<size_t>(key));
}

std::optional<Key> FindKey(std::string_view name)
{
    for (size_t index = 0; index < input::KeyCount; ++index)
    {
        // The match is exact, including upper and lower case.
        if (input::KeyNames[index] == name)
            return static_cast<Key>(index);
    }
    return std::nullopt;
}

const std::vector<Touch>& Input::Touches()
{
    return input::state.Touches;
}
bool Input::IsBackKeyUp()
{
    return input::state.BackKeyUp;
}
bool Input::IsBackKeyHeld()
{
    return input::state.BackKeyHeld;
}
bool Input::IsDebugKeyUp()
{
    return input::state.DebugKeyUp;
}
float Input::WheelDelta()
{
    return input::state.Wheel;
}
Vec2 Input::PointerPosition()
{
    return input::state.Pointer;
}
bool Input::IsKeyDown(Key key)
{
    return input::state.KeysDown.test(static_cast<size_t>(key));
}
bool Input::IsKeyHeld(Key key)
{
    // Follows the changes already shown, so a key whose release is still queued counts as held.
    return input::state.KeysHeld.test(static_cast<size_t>(key));
}
bool Input::IsKeyUp(Key key)
{
    return input::state.KeysUp.test(static_cast<size_t>(key));
}
const TextInput& Input::Text()
{
    return input::state.Text;
}
void Input::SetTextInputActive(bool active)
{
    input::state.TextInputActive = active;
}
bool Input::IsTextInputActive()
{
    return input::state.TextInputActive;
}

void Input::PressPointer(Vec2 position)
{
    MovePointer(position);
    // The change keeps its own position, because later moves overwrite the pointer before the
    // frame samples it.
    input::state.Next.Changes.push_back({true, position});
}

void Input::MovePointer(Vec2 position)
{
    input::state.Next.Pointer = position;
}

void Input::ReleasePointer(Vec2 position)
{
    MovePointer(position);
    input::state.Next.Changes.push_back({false, position});
}

void Input::TurnWheel(float notches)
{
    // Turns between two frames add up.
    input::state.Next.Wheel += notches;
}
void Input::PressBackKey()
{
    input::state.BackKeyHeld = true;
}
void Input::ReleaseBackKey()
{
    input::state.BackKeyHeld = false;
    input::state.Next.BackKeyUp = true;
}
void Input::ReleaseDebugKey()
{
    input::state.Next.DebugKeyUp = true;
}
void Input::PressKey(Key key)
{
    input::state.Next.KeyChanges.push_back({key, true});
}
void Input::ReleaseKey(Key key)
{
    input::state.Next.KeyChanges.push_back({key, false});
}
TextInput& Input::PendingText()
{
    // The caller fills this in place, and the next BeginFrame takes it.
    return input::state.Next.Text;
}

void Input::BeginFrame(float deltaSeconds)
{
    input::State& state = input::state;
    state.Pointer = state.Next.Pointer;
    // Taking the value also clears it, so that each turn or release shows in one frame only.
    state.Wheel = std::exchange(state.Next.Wheel, 0.0f);
    state.BackKeyUp = std::exchange(state.Next.BackKeyUp, false);
    state.DebugKeyUp = std::exchange(state.Next.DebugKeyUp, false);
    state.Text = std::exchange(state.Next.Text, {});
    // A composition lasts until the input method changes it, so it carries over, while typed text,
    // backspaces and submission start afresh.
    state.Next.Text.Composition = state.Text.Composition;
    input::BeginKeys();

    // An ended touch was visible for one whole frame and goes now, which lets a waiting press
    // begin in this same frame. Press, release and press reported together thus show as Began,
    // Ended and Began in three frames.
    std::erase_if(state.Touches, [](const Touch& touch) { return touch.Phase == TouchPhase::Ended; });
    if (state.Touches.empty())
        input::BeginTouch(deltaSeconds);
    else
        input::ContinueTouch(state.Touches.front(), deltaSeconds);
}

void Input::Reset()
{
    // Drops queued changes as well as held keys, touches and the text input switch.
    input::state = {};
}

} // namespace engine
