/*
 * Turns pointer events into taps, holds and sounds. For the two timed widgets, the pointer
 * handlers arm or clear a timer, and the frame update counts it down and raises the event for a
 * hold.
 */
#include "ui/framework/widgets/PressWidgets.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Button.h"

#include <algorithm>

REFLECT(LongPressButton, engine::Component, FIELDS(_event, _longPressTime, _invokeInterval),
        METHODS(PressDown, PressUp, Click));
REFLECT(ButtonExtension, engine::Component, FIELDS(PressStartTime, OnPressStart, OnPressEnd));
REFLECT(ClickSound, engine::Component, FIELDS(Bank));

void LongPressButton::PressDown()
{
    _isPressing = true;
    _isInvokedEvent = false;
    _waitTime = _longPressTime;
}

// After a hold has raised the event, the click that comes with the release must not raise it once
// more. The flag stays set until the next press.
void LongPressButton::Click()
{
    if (!_isInvokedEvent)
        _event.Raise();
}

void LongPressButton::OnFrame()
{
    if (!_isPressing)
        return;
    _waitTime -= engine::Time::Delta();
    if (_waitTime > 0.0f)
        return;
    // With the defaults, the first event comes after 1 second and later ones about 0.2 seconds
    // apart. Time overrun is dropped, so one frame raises at most one event.
    _waitTime = _invokeInterval;
    _isInvokedEvent = true;
    _event.Raise();
}

void ButtonExtension::OnPointerDown(const engine::PointerEvent&)
{
    // A timer of 0 means idle, so even no delay arms it.
    constexpr float ShortestDelay = 0.00001f;
    _Timer = std::max(PressStartTime, ShortestDelay);
}

void ButtonExtension::OnPointerUp(const engine::PointerEvent&)
{
    // A pointer that leaves also ends up here; clearing the flag keeps a later release from
    // raising the end twice. Letting go before the delay is over raises neither event.
    if (_IsPress)
        OnPressEnd.Raise();
    _IsPress = false;
    _Timer = 0.0f;
}

void ButtonExtension::OnFrame()
{
    if (_Timer == 0.0f)
        return;
    _Timer = std::max(0.0f, _Timer - engine::Time::Delta());
    if (_Timer > 0.0f)
        return;
    _IsPress = true;
    OnPressStart.Raise();
}

void ClickSound::OnPointerClick(const engine::PointerEvent&)
{
    const Ref<engine::Selectable> control = GetComponent<engine::Selectable>();
    if (!control || control->IsInteractable())
        AudioSystem::Instance()->Play(Bank);
}
