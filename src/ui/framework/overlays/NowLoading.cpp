#include "ui/framework/overlays/NowLoading.h"

#include "engine/ui/Text.h"

REFLECT(NowLoading, HudManagerBase, FIELDS(DotTextUpdateTime, DotText));

void NowLoading::RequestStart(float time)
{
    if (!IsBusy())
        DotText->SetText("");
    _RequestStartAllCanvases(time, 0.0f);
}

void NowLoading::OnFrame()
{
    if (IsBusy())
        _Dots.Advance(*DotText, DotTextUpdateTime);
}
