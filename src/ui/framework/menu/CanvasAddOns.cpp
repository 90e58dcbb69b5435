/*
 * Two helpers for a menu canvas, each run by a timer in OnFrame: one asks a canvas to close after
 * it has rested open, the other switches pixel snapping off on scroll events and back on later.
 */
#include "ui/framework/menu/CanvasAddOns.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "ui/framework/menu/CanvasGroupManager.h"

#include <algorithm>

REFLECT(CanvasGroupManagerAssistance, engine::Component, FIELDS(Manager, AutoEnd, AutoEndTime));
REFLECT(CanvasExtension, engine::Component, FIELDS(PixelPerfectOffTime, PixelPerfectOffScrollRects));

void CanvasGroupManagerAssistance::OnFrame()
{
    // Any movement starts the count again, so only an unbroken rest leads to the close.
    if (!Manager->IsRunning() || Manager->IsTransition())
    {
        _Timer = 0.0f;
        return;
    }
    _Timer += engine::Time::Delta();
    if (AutoEnd && _Timer > AutoEndTime)
        Manager->RequestEnd();
}

void CanvasExtension::OnCreated()
{
    _Canvas = GetComponent<engine::Canvas>();
    _IsPixelPerfect = _Canvas->PixelPerfect;
    for (const Ref<engine::ScrollView>& view : PixelPerfectOffScrollRects)
        view->OnValueChanged.Add(this, &CanvasExtension::_OnScrollRectValueChanged);
}

void CanvasExtension::OnFrame()
{
    if (_PixelPerfectOffTimer == 0.0f)
        return;
    // The clamp ends the countdown on exactly 0, which both equality tests need.
    _PixelPerfectOffTimer = std::max(0.0f, _PixelPerfectOffTimer - engine::Time::Delta());
    if (_PixelPerfectOffTimer == 0.0f)
        _Canvas->PixelPerfect = _IsPixelPerfect;
}

void CanvasExtension::_OnScrollRectValueChanged(Vec2)
{
    _PixelPerfectOffTimer = PixelPerfectOffTime;
    _Canvas->PixelPerfect = false;
}
