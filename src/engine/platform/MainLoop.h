#pragma once

#include <functional>

namespace engine
{

class Window;

/// Runs frames, in a window in real time or on a virtual clock.
class MainLoop
{
public:
    /// Returns when the window is closed or the game asks to quit. `onPause` hears of minimising and restoring.
    static void RunInWindow(Window& window, const std::function<void(bool)>& onPause);

    /// One frame of the length that the game asks for, without drawing or waiting. A set wall clock moves with it.
    static void RunVirtualFrame();
};

} // namespace engine
