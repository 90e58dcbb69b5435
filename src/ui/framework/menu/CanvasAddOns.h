#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <vector>

class CanvasGroupManager;

/// Closes a canvas after it has stood fully open for a while.
class CanvasGroupManagerAssistance : public engine::Component
{
public:
    Ref<CanvasGroupManager> Manager;
    bool AutoEnd = false;
    float AutoEndTime = 0.0f;

protected:
    void OnFrame() override;

private:
    float _Timer = 0.0f;
};

/// Suspends a canvas's pixel snapping while its lists scroll, since snapped rows would judder.
class CanvasExtension : public engine::Component
{
public:
    float PixelPerfectOffTime = 0.0f;
    std::vector<Ref<engine::ScrollView>> PixelPerfectOffScrollRects;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void _OnScrollRectValueChanged(Vec2 changed);

    Ref<engine::Canvas> _Canvas;
    bool _IsPixelPerfect = false;
    float _PixelPerfectOffTimer = 0.0f;
};
