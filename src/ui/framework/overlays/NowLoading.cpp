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
    constexpr size_t MaxDots = 3;
    if (!IsBusy())
        return;
    _DotTextUpdateTimer += engine::Time::Delta();
    if (_DotTextUpdateTimer < DotTextUpdateTime)
        return;
    DotText->SetText(DotText->GetText().size() < MaxDots ? DotText->GetText() + "." : "");
    _DotTextUpdateTimer = 0.0f;
}
