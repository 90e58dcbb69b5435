#pragma once

#include "engine/object/Reflect.h"
#include "engine/ui/Button.h"

namespace engine
{
/// A horizontal value between two limits, dragged by the player or, when not Interactable, shown as a gauge.
class Slider : public Selectable
{
    REFLECTED;

public:
    /// Both are placed by their anchors within their parents.
    Ref<UiRect> FillRect;
    Ref<UiRect> HandleRect;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    Event<float> OnValueChanged;

    float Value() const { return _Value; }
    /// Clamps the value; a change raises OnValueChanged.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;

    bool TakesDrag(Vec2) const override { return IsInteractable(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnLateFrame() override;

private:
    float _Value = 0.0f;
};

/// Shows which part of a scroll view is visible, and scrolls it when dragged.
class Scrollbar : public Selectable
{
public:
    Ref<UiRect> HandleRect;
    bool Vertical = true;
    /// The handle's share of the track.
    float Size = 1.0f;
    Event<float> OnValueChanged;

    /// 0 at the left or bottom, 1 at the right or top.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    bool TakesDrag(Vec2) const override { return IsInteractable(); }
    void OnDrag(const PointerEvent& event) override;

private:
    float _Value = 0.0f;
};
} // namespace engine
