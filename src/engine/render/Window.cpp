#include "engine/render/Window.h"

#include "engine/platform/Screen.h"
#include "engine/render/gl/FramePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace engine
{
namespace window
{
constexpr int SmoothSamples = 4;
constexpr int SmallestHeight = 320;
/// The share of the desktop's height that a new window takes, and the most pixels it takes without a graphics card.
constexpr float DesktopShare = 0.9f;
constexpr int SoftwareHeight = 960;
/// The line round the picture in a letterboxed window is this part of the picture's height.
constexpr int EdgeShare = 320;

Window* current = nullptr;

int WidthFor(int height)
{
    return height * Screen::Width / Screen::Height;
}

/// The largest area of the screen's proportions in the middle of a window.
SDL_Rect Letterbox(int width, int height)
{
    const int shownHeight = std::max(1, std::min(height, width * Screen::Height / Screen::Width));
    const int shownWidth = std::max(1, WidthFor(shownHeight));
    return {(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};
}

/// How much of the picture in the bars turns into the shade: what is left keeps its own colours.
constexpr float BarDrain = 0.75f;
/// The picture in the bars is halved this many times, which blurs it beyond reading.
constexpr int BarBlurHalvings = 5;

/// Paints the picture, blurred and drained, over the whole window, keeping its proportions; the picture itself then
/// goes in the middle. The steps of the blur are kept for the next frame.
void PaintBlurredBars(gl::FramePainter& painter, std::vector<std::unique_ptr<gl::Target>>& steps, gl::Target& picture,
                      const Color& shade, int width, int height)
{
    const int firstWidth = std::max(1, picture.Width / 2);
    if (steps.empty() || steps.front()->Width != firstWidth || steps.front()->Height != std::max(1, picture.Height / 2))
    {
        steps.clear();
        for (int halving = 1; halving <= BarBlurHalvings; ++halving)
            steps.push_back(std::make_unique<gl::Target>(std::max(1, picture.Width >> halving),
                                                         std::max(1, picture.Height >> halving), 0));
    }
    // Each halving averages four pixels, so the last step is the picture's average over patches of it.
    gl::Target* from = &picture;
    for (const std::unique_ptr<gl::Target>& step : steps)
    {
        glDisable(GL_SCISSOR_TEST);
        step->Bind();
        from->Resolve();
        glBlitFramebuffer(0, 0, from->Width, from->Height, 0, 0, step->Width, step->Height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        from = step.get();
    }
    painter.Drain(*from, shade, BarDrain);
    glDisable(GL_SCISSOR_TEST);
    from->Resolve();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const float scale = std::max(static_cast<float>(width) / static_cast<float>(from->Width),
                                 static_cast<float>(height) / static_cast<float>(from->Height));
    const int coverWidth = RoundToInt(std::ceil(static_cast<float>(from->Width) * scale));
    const int coverHeight = RoundToInt(std::ceil(static_cast<float>(from->Height) * scale));
    const int left = (width - coverWidth) / 2;
    const int bottom = (height - coverHeight) / 2;
    glBlitFramebuffer(0, 0, from->Width, from->Height, left, bottom, left + coverWidth, bottom + coverHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

/// Fills what the picture leaves of the window with the bars' colour.
void ClearBars(const Color& bars)
{
    glDisable(GL_SCISSOR_TEST);
    glClearColor(bars.r, bars.g, bars.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

/// How wide the frame round the picture is, or 0 without one.
int BarEdgeWidth(const Window::Options& options, const SDL_Rect& shown)
{
    return options.BarEdge.a > 0 ? std::max(1, shown.h / EdgeShare) : 0;
}

/// Whether any of the bars shows beyond the frame round the picture. A window a pixel off the screen's proportions
/// has bars that the frame covers whole.
bool AreBarsSeen(const Window::Options& options, const SDL_Rect& shown, int width, int height)
{
    const int edge = BarEdgeWidth(options, shown);
    return shown.x > edge || shown.y > edge || width - shown.x - shown.w > edge || height - shown.y - shown.h > edge;
}

/// Frames the picture in the bars.
void PaintBarEdge(const Window::Options& options, const SDL_Rect& shown)
{
    const Color& edge = options.BarEdge;
    const int width = BarEdgeWidth(options, shown);
    if (width == 0)
        return;
    // A frame a little larger than the picture: the window cuts it off where there is no bar.
    glEnable(GL_SCISSOR_TEST);
    glScissor(shown.x - width, shown.y - width, shown.w + 2 * width, shown.h + 2 * width);
    glClearColor(edge.r, edge.g, edge.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void PaintBlack(const SDL_Rect& shown)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(shown.x, shown.y, shown.w, shown.h);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

bool IsSoftwareRenderer()
{
    const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name.find("llvmpipe") != name.npos || name.find("softpipe") != name.npos;
}

bool StartVideo(bool offscreen, std::string& error)
{
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // SDL falls back on a driver that shows nothing, which is of no use to a player who did not ask for it.
    const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
    const bool isBlind = (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (started && !isBlind)
        return true;
    if (started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "There is no display to open the game's window on.";
    return false;
}

void FitDesktop(SDL_Window* handle, bool isSoftware)
{
    SDL_Rect desktop{0, 0, 0, SoftwareHeight};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const int fitting = std::max(SmallestHeight, ToInt(static_cast<float>(desktop.h) * DesktopShare));
    const int height = std::min(fitting, isSoftware ? SoftwareHeight : Screen::Height);
    SDL_SetWindowMinimumSize(handle, WidthFor(SmallestHeight), SmallestHeight);
    SDL_SetWindowSize(handle, WidthFor(height), height);
    SDL_SetWindowPosition(handle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(handle);
}
} // namespace window

struct Window::State
{
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;
    /// Smoothing every frame costs a software renderer too much.
    int Samples = 0;
    std::unique_ptr<gl::FramePainter> Painter;
    std::unique_ptr<gl::Target> Picture;
    std::vector<std::unique_ptr<gl::Target>> BarBlur;
    Window::Options Options;
};

Window::Window() : _state(std::make_unique<State>()) {}

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error)
{
    if (!window::StartVideo(options.Offscreen, error))
        return nullptr;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    std::unique_ptr<Window> opened(new Window());
    State& state = *opened->_state;
    state.Options = options;
    state.Handle =
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         window::WidthFor(window::SoftwareHeight), window::SoftwareHeight,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    state.Context = state.Handle ? SDL_GL_CreateContext(state.Handle) : nullptr;
    if (!state.Context)
    {
        error = std::string("The game needs OpenGL ES 3, which is not available: ") + SDL_GetError();
        return nullptr;
    }

    const bool isSoftware = window::IsSoftwareRenderer();
    if (!options.Offscreen)
        window::FitDesktop(state.Handle, isSoftware);
    state.Samples = isSoftware ? 0 : window::SmoothSamples;
    state.Painter = std::make_unique<gl::FramePainter>(state.Samples);
    window::current = opened.get();
    return opened;
}

Window::~Window()
{
    if (window::current == this)
        window::current = nullptr;
    _state->Picture.reset();
    _state->BarBlur.clear();
    _state->Painter.reset();
    gl::Resource::AbandonAll();
    if (_state->Context)
        SDL_GL_DeleteContext(_state->Context);
    if (_state->Handle)
        SDL_DestroyWindow(_state->Handle);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::GraphicsVersion() const
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version ? version : "";
}

std::string Window::GraphicsDevice() const
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? renderer : "";
}

Window* Window::Current()
{
    return window::current;
}

Vec2 Window::ToScreenPoint(Vec2 windowPoint) const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_state->Handle, &width, &height);
    const SDL_Rect shown = window::Letterbox(width, height);
    const float across = (windowPoint.x - static_cast<float>(shown.x)) / static_cast<float>(shown.w);
    const float down = (windowPoint.y - static_cast<float>(shown.y)) / static_cast<float>(shown.h);
    return {across * Screen::Width, (1.0f - down) * Screen::Height};
}

void Window::SetVerticalSync(bool enabled)
{
    SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

bool Window::DrawFrame()
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_state->Handle, &width, &height);
    const SDL_Rect shown = window::Letterbox(width, height);
    std::unique_ptr<gl::Target>& picture = _state->Picture;
    if (!picture || picture->Width != shown.w || picture->Height != shown.h)
        picture = std::make_unique<gl::Target>(shown.w, shown.h, _state->Samples);

    // A frame with nothing drawn on it is cleared to black straight in the window: copying the picture would make a
    // software renderer build its first shaders, which the black frames before the first scene can do without.
    const bool isPainted = _state->Painter->Draw(*picture, true);
    const Options& options = _state->Options;
    // Blurring costs a software renderer a few milliseconds a frame, and its first one far more, in shaders built.
    const bool isBarBlurred = window::AreBarsSeen(options, shown, width, height) && options.BarShade.a > 0;
    if (isPainted)
        picture->Resolve();
    if (isPainted && isBarBlurred)
    {
        window::PaintBlurredBars(*_state->Painter, _state->BarBlur, *picture, options.BarShade, width, height);
        picture->Resolve();
    }
    else
    {
        // Blurred and drained, a black picture leaves the bars black.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        window::ClearBars(isBarBlurred ? Color::Black : options.Bars);
    }
    window::PaintBarEdge(options, shown);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (isPainted)
        glBlitFramebuffer(0, 0, shown.w, shown.h, shown.x, shown.y, shown.x + shown.w, shown.y + shown.h,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
        window::PaintBlack(shown);
    SDL_GL_SwapWindow(_state->Handle);
    return isPainted;
}

Bitmap Window::Capture(float scale)
{
    gl::Target target(RoundToInt(Screen::Width * scale), RoundToInt(Screen::Height * scale), window::SmoothSamples);
    _state->Painter->Draw(target);
    Bitmap bitmap = target.Read();
    for (size_t alpha = 3; alpha < bitmap.Pixels.size(); alpha += 4)
        bitmap.Pixels[alpha] = 255;
    return bitmap;
}

int Window::DrawCallCount() const
{
    return _state->Painter->DrawCalls();
}

void Window::Prepare(const Texture& texture)
{
    _state->Painter->Prepare(texture);
}
} // namespace engine
