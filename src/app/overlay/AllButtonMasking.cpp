#include "app/overlay/AllButtonMasking.h"

#include "engine/ui/Widgets.h"

REFLECT(AllButtonMasking, HudManagerBase, FIELDS(_MaskImage));

void AllButtonMasking::RequestStart(float alpha, float time)
{
    _MaskImage->Color = {0.0f, 0.0f, 0.0f, alpha};
    _RequestStartAllCanvases(time, 0.0f);
}
