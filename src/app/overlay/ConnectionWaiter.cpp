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
    if (IsBusy())
        _Dots.Advance(*DotText, DotTextUpdateTime);
}
