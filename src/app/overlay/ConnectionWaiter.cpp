#include "app/overlay/ConnectionWaiter.h"

#include "engine/ui/Widgets.h"

REFLECT(ConnectionWaiter, HudManagerBase, FIELDS(DotTextUpdateTime, DotText));

void ConnectionWaiter::RequestStart(float time)
{
    if (!IsBusy())
        DotText->SetText("");
    _ClearRequests();
    _RequestStartAllCanvases(time, 0.0f);
}

void ConnectionWaiter::RequestEnd(float time)
{
    _ClearRequests();
    _RequestEndAllCanvases(time, 0.0f);
}

void ConnectionWaiter::OnFrame()
{
    constexpr size_t MaxDots = 3;
    if (!IsBusy())
        return;
    _DotTextUpdateTimer += engine::Time::Delta();
    if (_DotTextUpdateTimer < DotTextUpdateTime)
        return;
    DotText->SetText(DotText->GetText().size() < MaxDots ? DotText->GetText() + "." : "");
    _DotTextUpdateTimer = 0.0f;
}
