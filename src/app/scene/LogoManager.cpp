/*
 * Shows the logos and the caution screen one after another in a single task, holding each for
 * KeepTime. The logos are exchanged behind the common fader, while the caution opens and closes as
 * a canvas of its own. The end callback runs before the canvases are closed.
 */
#include "app/scene/LogoManager.h"

#include "engine/ui/Ui.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Fader.h"

REFLECT(LogoManager, HudManagerBase, FIELDS(KeepTime, FadeTime), METHODS(OnTouch));

engine::Task LogoManager::_LogoSequence(std::function<void()> onEnd)
{
    using enum CanvasType;
    co_await SwapBehindFader({ROOT, LOGO_VELMAR}, {});
    co_await _WaitingTimerSequence();
    co_await SwapBehindFader(LOGO_SORVANE, LOGO_VELMAR);
    co_await _WaitingTimerSequence();
    // CAUTION is only painted ahead here; it opens after the fader has cleared.
    co_await SwapBehindFader({}, LOGO_SORVANE, CAUTION);

    _RequestStart(CAUTION);
    co_await _WaitingTimerSequence();
    _RequestEnd(CAUTION);
    co_await engine::While([this] { return CanvasOf(CAUTION)->IsBusy(); });

    if (onEnd)
        onEnd();
    RequestEnd();
}

engine::Task LogoManager::SwapBehindFader(CanvasList opened, CanvasList closed, CanvasList shownAfter)
{
    const Ref<Fader> fader = CommonHudManager::Instance()->Fader();
    fader->RequestStart(FadeTime);
    // A slow frame while the screen darkens only makes the fade take longer steps; in the frame that first shows a
    // logo it would hold the logo back.
    _PaintAhead(opened);
    _PaintAhead(shownAfter);
    // The canvases are swapped only when the fader reports that it is running, so the exchange is
    // not seen.
    co_await engine::Until([fader] { return fader->IsRunning(); });
    _RequestStartAndEnd(opened, closed);
    fader->RequestEnd(FadeTime);
    co_await engine::While([fader] { return fader->IsBusy(); });
}

void LogoManager::_PaintAhead(const CanvasList& canvases) const
{
    for (const CanvasId canvas : canvases.Ids)
        engine::Ui::PaintAhead(*CanvasOf(canvas)->GetNode());
}

engine::Task LogoManager::_WaitingTimerSequence()
{
    // The timer is set anew for each screen, so a touch during a fade cuts nothing short; a touch
    // during the wait ends it at the next check.
    _Timer = KeepTime;
    while (_Timer > 0.0f)
    {
        _Timer -= engine::Time::Delta();
        co_await engine::NextFrame();
    }
}
