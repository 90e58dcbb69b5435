#include "engine/ui/Slider.h"

#include "engine/object/Reflect.h"

#include <algorithm>
#include <cmath>

namespace engine
{
void Slider::SetValue(float value)
{
    const float before = _Value;
    SetValueWithoutNotify(value);
    if (_Value != before)
        OnValueChanged.Raise(_Value);
}

void Slider::SetValueWithoutNotify(float value)
{
    _Value = std::max(MinValue, std::min(WholeNumbers ? std::round(value) : value, MaxValue));
}

float Slider::NormalizedValue() const
{
    return MaxValue > MinValue ? Clamp01((_Value - MinValue) / (MaxValue - MinValue)) : 0.0f;
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event)
{
    UiRect* track = HandleRect ? HandleRect->ParentRect() : GetRect().Get();
    if (!IsInteractable() || track->Width() <= 0.0f)
        return;
    const float along = track->ScreenToLocal(event.Position).x - track->LocalMin().x;
    SetValue(Lerp(MinValue, MaxValue, along / track->Width()));
}

void Slider::OnLateFrame()
{
    const float rate = NormalizedValue();
    if (FillRect)
        FillRect->AnchorMax.x = rate;
    if (HandleRect)
        HandleRect->AnchorMin.x = HandleRect->AnchorMax.x = rate;
}

void Scrollbar::SetValue(float value)
{
    const float before = _Value;
    SetValueWithoutNotify(value);
    if (_Value != before)
        OnValueChanged.Raise(_Value);
}

void Scrollbar::SetValueWithoutNotify(float value)
{
    _Value = Clamp01(value);
    if (!HandleRect)
        return;
    const float start = _Value * (1.0f - Size);
    HandleRect->AnchorMin = Vertical ? Vec2{0.0f, start} : Vec2{start, 0.0f};
    HandleRect->AnchorMax = Vertical ? Vec2{1.0f, start + Size} : Vec2{start + Size, 1.0f};
}

void Scrollbar::OnDrag(const PointerEvent& event)
{
    const float travel = (Vertical ? GetRect()->Height() : GetRect()->Width()) * (1.0f - Size);
    if (travel > 0.0f)
        SetValue(_Value + (Vertical ? event.Delta.y : event.Delta.x) / travel);
}
} // namespace engine

REFLECT(engine::Slider, engine::Selectable, FIELDS(MinValue, MaxValue, WholeNumbers, OnValueChanged),
        FIELD_AS("Value", _Value), OPTIONAL_FIELDS(FillRect, HandleRect));
REFLECT(engine::Scrollbar, engine::Selectable, FIELDS(HandleRect, Vertical, Size, OnValueChanged));
