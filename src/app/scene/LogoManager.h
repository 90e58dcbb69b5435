#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

/// Plays the two logos and the caution screen; a touch cuts each short.
class LogoManager : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        LOGO_VELMAR,
        LOGO_SORVANE,
        CAUTION,
    };

    float KeepTime = 0.0f;
    float FadeTime = 0.0f;

    LogoManager() : HudManagerBase(CanvasType::CAUTION) {}

    void RequestStart(std::function<void()> onEnd) { StartTask(_LogoSequence(std::move(onEnd))); }
    void RequestEnd() { _RequestEndAllCanvases(); }
    void OnTouch() { _Timer = 0.0f; }

private:
    engine::Task _LogoSequence(std::function<void()> onEnd);
    /// Opens and closes canvases while the common fader covers the screen.
    engine::Task SwapBehindFader(CanvasList opened, CanvasList closed, CanvasList shownAfter = {});
    /// Paints the pictures of these canvases before they are shown.
    void _PaintAhead(const CanvasList& canvases) const;
    engine::Task _WaitingTimerSequence();

    float _Timer = 0.0f;
};
