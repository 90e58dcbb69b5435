#pragma once

#include "ui/framework/menu/HudManagerBase.h"
#include "ui/framework/widgets/GrowingDots.h"

/// The label with growing dots that shows while a scene waits.
class NowLoading : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
    };

    float DotTextUpdateTime = 0.0f;
    Ref<engine::Text> DotText;

    NowLoading() : HudManagerBase(CanvasType::ROOT) {}

    void RequestStart(float time);
    void RequestStart() { RequestStart(_DefaultStartTime()); }
    void RequestEnd(float time) { _RequestEndAllCanvases(time, 0.0f); }
    void RequestEnd() { RequestEnd(_DefaultStartTime()); }

protected:
    void OnFrame() override;

private:
    GrowingDots _Dots;
};
