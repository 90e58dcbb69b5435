#include "app/scene/LogoManager.h"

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
    co_await SwapBehindFader({}, LOGO_SORVANE);

    _RequestStart(CAUTION);
    co_await _WaitingTimerSequence();
    _RequestEnd(CAUTION);
    co_await engine::While([this] { return CanvasOf(CAUTION)->IsBusy(); });

    if (onEnd)
        onEnd();
    RequestEnd();
}

engine::Task LogoManager::SwapBehindFader(CanvasList opened, CanvasList closed)
{
    const Ref<Fader> fader = CommonHudManager::Instance()->Fader;
    fader->RequestStart(FadeTime);
    co_await engine::Until([fader] { return fader->IsRunning(); });
    _RequestStartAndEnd(opened, closed);
    fader->RequestEnd(FadeTime);
    co_await engine::While([fader] { return fader->IsBusy(); });
}

engine::Task LogoManager::_WaitingTimerSequence()
{
    _Timer = KeepTime;
    while (_Timer > 0.0f)
    {
        _Timer -= engine::Time::Delta();
        co_await engine::NextFrame();
    }
}
