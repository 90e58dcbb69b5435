#include "engine/platform/MainLoop.h"

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Device.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include <SDL.h>

namespace engine
{
namespace main_loop
{

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<float>;

/// The game counts refreshes of a phone's display, whatever the desktop's rate is.
constexpr float DisplayRate = 60.0f;
/// A longer stall (a debugger, a suspended machine) is not passed on to the game.
constexpr float MaxFrameSeconds = 1.0f / 3.0f;

/// Time enough between frames to open the sound device in, which takes a few milliseconds.
constexpr float DeviceOpeningSeconds = 0.008f;
/// The plain black frames of the start follow each other without waiting for the frame rate, as many as this: a
/// player sees nothing of them, and the first picture comes sooner. Should nothing be drawn for longer, the frames keep
/// to the rate again, so that a start that waits on something does not spin.
constexpr int UnheldBlackFrames = 4;

Window* drawnWindow = nullptr;
bool hasShownAnything = false;

const FrameStep drawStep(Frame::Phase::Drawing, 100, [] {
    if (drawnWindow)
        hasShownAnything |= drawnWindow->DrawFrame();
});

float WantedFrameSeconds()
{
    if (Application::VSyncCount > 0)
        return static_cast<float>(Application::VSyncCount) / DisplayRate;
    return 1.0f / (Application::TargetFrameRate > 0 ? static_cast<float>(Application::TargetFrameRate) : DisplayRate);
}

bool IsBackKey(const SDL_Keysym& key)
{
    return key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK;
}

std::optional<Key> KeyOf(SDL_Keycode code)
{
    const auto offset = [](Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); };
    if (code >= SDLK_0 && code <= SDLK_9)
        return offset(Key::Alpha0, code - SDLK_0);
    if (code >= SDLK_a && code <= SDLK_z)
        return offset(Key::A, code - SDLK_a);
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return offset(Key::Keypad1, code - SDLK_KP_1);
    switch (code)
    {
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_COLON: return Key::Colon;
    case SDLK_SPACE: return Key::Space;
    case SDLK_F1: return Key::F1;
    default: return std::nullopt;
    }
}

void HandleKeyDown(const SDL_Keysym& key)
{
    TextInput& text = Input::PendingText();
    // While composing, these keys belong to the input method.
    if (!text.Composition.empty())
        return;
    if (const std::optional<Key> known = KeyOf(key.sym))
        Input::PressKey(*known);
    if (IsBackKey(key))
        Input::PressBackKey();
    else if (key.sym == SDLK_BACKSPACE)
        ++text.Backspaces;
    else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)
        text.Submitted = true;
    else if (key.sym == SDLK_v && (key.mod & KMOD_CTRL))
        text.Typed += Device::Clipboard();
}

/// The first finger on a touch screen arrives as mouse events too.
void HandleEvent(const SDL_Event& event, const Window& window, const std::function<void(bool)>& onPause)
{
    const auto point = [&](int x, int y) {
        return window.ToScreenPoint({static_cast<float>(x), static_cast<float>(y)});
    };
    switch (event.type)
    {
    case SDL_QUIT: Application::IsQuitRequested = true; break;
    case SDL_MOUSEMOTION: Input::MovePointer(point(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEWHEEL: Input::TurnWheel(event.wheel.preciseY); break;
    case SDL_KEYDOWN: HandleKeyDown(event.key.keysym); break;
    case SDL_TEXTEDITING: Input::PendingText().Composition = event.edit.text; break;
    case SDL_TEXTINPUT:
        Input::PendingText().Typed += event.text.text;
        Input::PendingText().Composition.clear();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            Input::PressPointer(point(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            Input::ReleasePointer(point(event.button.x, event.button.y));
        break;
    case SDL_KEYUP:
        // A release always counts, so that no key stays down behind the input method.
        if (const std::optional<Key> known = KeyOf(event.key.keysym.sym))
            Input::ReleaseKey(*known);
        if (IsBackKey(event.key.keysym))
            Input::ReleaseBackKey();
        else if (event.key.keysym.sym == SDLK_F1)
            Input::ReleaseDebugKey();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_RESTORED)
            onPause(event.window.event == SDL_WINDOWEVENT_MINIMIZED);
        break;
    default: break;
    }
}

void FollowGameSettings()
{
    if (Input::IsTextInputActive() != static_cast<bool>(SDL_IsTextInputActive()))
        Input::IsTextInputActive() ? SDL_StartTextInput() : SDL_StopTextInput();
    if (Application::PreventSleep == static_cast<bool>(SDL_IsScreenSaverEnabled()))
        Application::PreventSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

} // namespace main_loop

void MainLoop::RunInWindow(Window& window, const std::function<void(bool)>& onPause)
{
    using namespace main_loop;
    HttpRequest::AwaitLocalRequests = false;
    // The frames before the first picture are the start's own time. The sound device waits for a pause between
    // frames after it (at the start, inside the first fade), unless a sound comes first.
    Audio::DeferDevice();
    window.SetVerticalSync(true);
    drawnWindow = &window;
    hasShownAnything = false;

    Clock::time_point due = Clock::now();
    Clock::time_point previous = due - std::chrono::duration_cast<Clock::duration>(Duration(WantedFrameSeconds()));
    int blackFrames = 0;
    while (!Application::IsQuitRequested)
    {
        FollowGameSettings();
        for (SDL_Event event; SDL_PollEvent(&event);)
            HandleEvent(event, window, onPause);

        const Clock::time_point now = Clock::now();
        Frame::Run(std::min(Duration(now - std::exchange(previous, now)).count(), MaxFrameSeconds));

        // A late frame is not made up for by hurrying the next ones.
        due = std::max(Clock::now(), due + std::chrono::duration_cast<Clock::duration>(Duration(WantedFrameSeconds())));
        if (!hasShownAnything && ++blackFrames <= UnheldBlackFrames)
            due = Clock::now();
        if (hasShownAnything && Duration(due - Clock::now()).count() >= DeviceOpeningSeconds)
            Audio::OpenDevice();
        std::this_thread::sleep_until(due);
    }
    drawnWindow = nullptr;
    Audio::CloseDevice();
}

void MainLoop::RunVirtualFrame()
{
    const float seconds = main_loop::WantedFrameSeconds();
    WallClock::Advance(TimeSpan::FromSeconds(seconds));
    Frame::Run(seconds);
}

} // namespace engine
