/*
 * Queues a flash as two batches, an opening and then a closing.
 */
#include "ui/framework/overlays/Flasher.h"

REFLECT(Flasher, HudManagerBase);

void Flasher::RequestStart()
{
    _ClearRequests();
    _RequestStart(CanvasType::ROOT);
    _RequestEnd(CanvasType::ROOT);
}
