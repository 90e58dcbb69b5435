#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine
{
/// The game's window and its drawing context. There is at most one, and the game runs without it too.
class Window
{
public:
    struct Options
    {
        std::string Title;
        /// Needs no display; only `Capture` is of use then.
        bool Offscreen = false;
        /// What fills a window of other proportions than the screen's, and the line that frames the screen in it.
        Color Bars = Color::Black;
        Color BarEdge = Color::Clear;
        /// When set, the bars show the picture itself, blurred and mostly turned into this colour's shade of it.
        Color BarShade = Color::Clear;
    };

    /// Gives none, and one line for the player in `error`, without a display or OpenGL ES 3.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    /// The open window, or none.
    static Window* Current();
    ~Window();

    /// Turns a pointer position of the desktop's (from the window's top left) into a screen point.
    Vec2 ToScreenPoint(Vec2 windowPoint) const;
    void SetVerticalSync(bool enabled);

    /// Draws every camera, then the interface, and shows the result as large as fits the window. Gives false when the
    /// picture was plain black.
    bool DrawFrame();
    /// Draws the same into a bitmap, at `scale` times the screen's size.
    Bitmap Capture(float scale = 0.5f);
    /// The drawing interface with its version, and the graphics processor's name, as the driver gives them.
    std::string GraphicsVersion() const;
    std::string GraphicsDevice() const;
    /// The draw calls of the last frame or capture.
    int DrawCallCount() const;
    /// Paints a picture for the device now, in a frame that can afford it, instead of in the first frame that shows it.
    void Prepare(const Texture& texture);

private:
    struct State;

    Window();

    std::unique_ptr<State> _state;
};
} // namespace engine
