#include "ui/framework/overlays/Fader.h"

#include "core/fsm/FsmComponents.h"
#include "engine/ui/Image.h"

REFLECT(Fader, HudManagerBase);
REFLECT(Transition, HudManagerBase, FIELDS(Fill));

void Fader::Request(const engine::Object* fsmData)
{
    if (const auto* fadeIn = dynamic_cast<const FsmComponentFaderIn*>(fsmData))
        RequestEnd(fadeIn->Time);
    else if (const auto* fadeOut = dynamic_cast<const FsmComponentFaderOut*>(fsmData))
        RequestStart(fadeOut->Time);
}
