#pragma once

#include "ui/framework/menu/HudManagerBase.h"

/// A sheet over the whole screen, as a rule invisible, that swallows every touch while a menu animates or waits.
class AllButtonMasking : public HudManagerBase
{
    REFLECTED;

public:
    enum class CanvasType
    {
        ROOT,
    };

    AllButtonMasking() : HudManagerBase(CanvasType::ROOT) {}

    void RequestStart() { RequestStart(0.0f, _DefaultStartTime()); }
    void RequestStart(float alpha, float time);
    void RequestEnd() { _RequestEndAllCanvases(); }

private:
    Ref<engine::Image> _MaskImage;
};
