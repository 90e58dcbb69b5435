#include "ui/home/HomeBgManager.h"

#include "ui/framework/menu/CanvasGroupManager.h"

REFLECT(HomeBgManager, HudManagerBase);

void HomeBgManager::RequestStart(CanvasType background)
{
    if (background == _CurrentCanvas)
        return;
    if (_CurrentCanvas == CanvasType::ROOT)
    {
        _RequestStart({CanvasType::ROOT, background});
    }
    else
    {
        // The old one fades out on top of the new, so that nothing behind them shows through.
        _RequestStartAndEnd(background, _CurrentCanvas);
        CanvasOf(_CurrentCanvas)->GetNode()->SetAsLastSibling();
    }
    _CurrentCanvas = background;
}

void HomeBgManager::RequestEnd()
{
    _CurrentCanvas = CanvasType::ROOT;
    _RequestEndAllCanvases();
}
