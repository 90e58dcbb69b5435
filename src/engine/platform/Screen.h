#pragma once

namespace engine
{

/// The screen as the game sees it: always a phone's, in pixels from the bottom left. The window shows it scaled to
/// fit, so a drag across the same share of the window is the same flick at any window size.
struct Screen
{
    static constexpr int Width = 1080;
    static constexpr int Height = 1920;
    static constexpr float Dpi = 423.0f;
};

} // namespace engine
