#pragma once

#include "ui/framework/menu/HudManagerBase.h"
#include "ui/framework/widgets/GrowingDots.h"

/// The spinner with growing dots that the server client shows while its requests keep failing.
class ConnectionWaiter : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
    };

    float DotTextUpdateTime = 0.0f;
    Ref<engine::Text> DotText;

    ConnectionWaiter() : HudManagerBase(CanvasType::ROOT) {}

    void RequestStart(float time);
    void RequestStart() { RequestStart(_DefaultStartTime()); }
    void RequestEnd(float time);
    void RequestEnd() { RequestEnd(_DefaultEndTime()); }

protected:
    void OnFrame() override;

private:
    GrowingDots _Dots;
};
