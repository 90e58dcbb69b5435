/*
 * Drives the loading label and its growing dots, and offers free functions that find the shared
 * label through CommonHudManager and do nothing when there is none.
 */
#include "ui/framework/overlays/NowLoading.h"

#include "engine/ui/Text.h"
#include "ui/framework/overlays/CommonHudManager.h"

REFLECT(NowLoading, HudManagerBase, FIELDS(DotTextUpdateTime, DotText));

void NowLoading::RequestStart(float time)
{
    // A label that is still closing keeps its dots, so raising it again does not make the text
    // jump.
    if (!IsBusy())
        DotText->SetText("");
    _RequestStartAllCanvases(time, 0.0f);
}

void NowLoading::OnFrame()
{
    if (IsBusy())
        _Dots.Advance(*DotText, DotTextUpdateTime);
}

namespace loading_sign
{
static Ref<NowLoading> Sign()
{
    const Ref<CommonHudManager> overlays = CommonHudManager::Instance();
    return overlays ? overlays->NowLoading() : nullptr;
}

void Raise()
{
    if (const Ref<NowLoading> sign = Sign(); sign && !sign->IsRaised())
        sign->RequestStart();
}

void Lower()
{
    if (const Ref<NowLoading> sign = Sign(); sign && sign->IsRaised())
        sign->RequestEnd();
}

bool IsUp()
{
    const Ref<NowLoading> sign = Sign();
    return sign && sign->IsRunning() && !sign->IsTransition();
}
} // namespace loading_sign
