#pragma once

#include "engine/ui/PointerHandler.h"

namespace engine
{
class Image;

/// A control that sinks under the finger and greys out, with everything below it, when it is switched off.
class Selectable : public PointerHandler
{
public:
    bool Interactable = true;
    float PressedScale = 0.94f;
    /// The brightness while not Interactable; 1 leaves the look alone.
    float DisabledBrightness = 0.55f;
    /// The colour left while not Interactable, 0 being grey; 1 leaves the colour alone.
    float DisabledSaturation = 0.2f;
    /// The control's main picture, for code that swaps or tints it.
    Ref<engine::Image> Image;

    /// Also asks the groups above.
    bool IsInteractable() const;
    /// The press feedback is applied when drawing, so it never fights with an animation of the node.
    float FeedbackScale() const;
    float FeedbackBrightness() const;
    float FeedbackSaturation() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;

protected:
    void OnDisabled() override;

private:
    void _SetPressed(bool isPressed);
    float _PressDepth() const;

    bool _IsPressed = false;
    float _ChangeTime = -1.0f;
};

/// Raises OnClick when tapped.
class Button : public Selectable
{
public:
    Event<> OnClick;
    /// A press whose finger wandered as far as a drag goes (a flick over the button) is no tap.
    bool ClicksOnlyInPlace = false;

    void OnPointerClick(const PointerEvent& event) override;
};
} // namespace engine
