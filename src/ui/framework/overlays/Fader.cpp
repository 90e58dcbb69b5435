#include "ui/framework/overlays/Fader.h"

#include "core/fsm/FsmComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/framework/menu/CanvasGroupManager.h"

REFLECT(Fader, HudManagerBase);
REFLECT(Transition, HudManagerBase, FIELDS(Fill));

void Fader::OnLateFrame()
{
    // The cover holds touches back while it is asked for, comes and stands, and, unless the screen under it is ready,
    // until it has gone.
    for (const Ref<CanvasGroupManager>& canvas : Canvases)
    {
        if (const Ref<engine::CanvasGroup> group = canvas ? canvas->GetComponent<engine::CanvasGroup>() : nullptr)
            group->BlocksRaycasts = !_IsScreenReadyUnder || canvas->IsStartingOrRunning();
    }
}

void Fader::Request(const engine::Object* fsmData)
{
    if (const auto* fadeIn = dynamic_cast<const FsmComponentFaderIn*>(fsmData))
        RequestEnd(fadeIn->Time);
    else if (const auto* fadeOut = dynamic_cast<const FsmComponentFaderOut*>(fsmData))
        RequestStart(fadeOut->Time);
}
