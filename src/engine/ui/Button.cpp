/*
 * Tracks whether a control is pressed and works out how it should look at the moment of asking.
 * Pointer hooks go through _SetPressed, which notes the time of each change; the feedback getters
 * derive scale and brightness from that time, so no per-frame update is needed.
 */
#include "engine/ui/Button.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"

namespace engine
{
namespace button
{
constexpr float SinkTime = 0.06f;
constexpr float SpringBackTime = 0.22f;
constexpr float PressedDimming = 0.15f;
} // namespace button

bool Selectable::IsInteractable() const
{
    return Interactable && CanvasGroup::AllowsInteraction(GetNode());
}

float Selectable::_PressDepth() const
{
    // A negative time means that there is no press to show, as at the start or after disabling.
    if (_ChangeTime < 0.0f)
        return 0.0f;
    const float elapsed = Time::RealNow() - _ChangeTime;
    if (_IsPressed)
        return Evaluate(Ease::OutQuad, elapsed / button::SinkTime);
    // OutBack overshoots 1 before it settles, so the depth dips below 0 and the control briefly
    // grows past its normal size.
    return 1.0f - Evaluate(Ease::OutBack, elapsed / button::SpringBackTime);
}

float Selectable::FeedbackScale() const
{
    // With a PressedScale of 0.94, a depth of 0.5 gives 0.97.
    return 1.0f + (PressedScale - 1.0f) * _PressDepth();
}

float Selectable::FeedbackBrightness() const
{
    // The clamp keeps that overshoot from brightening the picture above 1.
    return Interactable ? 1.0f - button::PressedDimming * Clamp01(_PressDepth()) : DisabledBrightness;
}

float Selectable::FeedbackSaturation() const
{
    return Interactable ? 1.0f : DisabledSaturation;
}

void Selectable::_SetPressed(bool isPressed)
{
    // A repeated call with the same state must not restart the animation.
    if (_IsPressed == isPressed)
        return;
    _IsPressed = isPressed;
    _ChangeTime = Time::RealNow();
}

void Selectable::OnPointerDown(const PointerEvent&)
{
    _SetPressed(IsInteractable());
}

void Selectable::OnPointerUp(const PointerEvent&)
{
    _SetPressed(false);
}

void Selectable::OnPointerExit(const PointerEvent&)
{
    _SetPressed(false);
}

void Selectable::OnPointerEnter(const PointerEvent&)
{
    _SetPressed(IsInteractable());
}

void Selectable::OnDisabled()
{
    // Set directly, so that a control enabled again appears at rest instead of springing back.
    _IsPressed = false;
    _ChangeTime = -1.0f;
}

void Button::OnPointerClick(const PointerEvent& event)
{
    if (ClicksOnlyInPlace && event.HasWandered)
        return;
    if (IsInteractable())
        OnClick.Raise();
}
} // namespace engine

REFLECT(engine::Selectable, engine::Component,
        FIELDS(Interactable, PressedScale, DisabledBrightness, DisabledSaturation), OPTIONAL_FIELDS(Image));
REFLECT(engine::Button, engine::Selectable, FIELDS(OnClick), OPTIONAL_FIELDS(ClicksOnlyInPlace));
