#pragma once

#include "ui/framework/menu/HudManagerBase.h"

/// Asks before the downloaded bundles are deleted, and deletes them.
class ConfirmClearCache : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        FADER,
        CAUTION,
    };

    ConfirmClearCache() : HudManagerBase(CanvasType::CAUTION) {}

    void OnConfirmClearCache() { _RequestStartAllCanvases(); }
    void OnClearCacheOk();
    void OnClearCacheCancel();
    void RequestEnd() { _RequestEndAllCanvases(); }
};
