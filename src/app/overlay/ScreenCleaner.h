#pragma once

#include "ui/framework/menu/HudManagerBase.h"

/// A screen layer that stays up from the title on, across all scenes.
class ScreenCleaner : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        IMAGE,
    };

    ScreenCleaner() : HudManagerBase(CanvasType::IMAGE) {}

    void RequestStart() { _RequestStart(CanvasType::ROOT); }
    void RequestEnd() { _RequestEndAllCanvases(); }
};
