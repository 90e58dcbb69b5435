#pragma once

#include "engine/ui/PointerHandler.h"

namespace engine
{
class Scrollbar;

/// Lets the finger drag Content, a child of the viewport, with inertia. A subclass that overrides a hook or a drag
/// handler calls this class's too.
class ScrollView : public PointerHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped,
    };

    Ref<UiRect> Content;
    /// The view's own rectangle when empty.
    Ref<UiRect> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    /// Roughly the seconds that overstretched content takes to spring back.
    float Elasticity = 0.1f;
    bool Inertia = true;
    /// The share of the speed that is left after one second.
    float DecelerationRate = 0.135f;
    Ref<Scrollbar> HorizontalScrollbar;
    Ref<Scrollbar> VerticalScrollbar;
    /// In canvas units per second.
    Vec2 Velocity{0.0f, 0.0f};
    /// Raised with the normalized position whenever the content has moved.
    Event<Vec2> OnValueChanged;

    /// (0, 0) shows the content's lower left corner, (1, 1) its upper right.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);
    void StopMovement() { Velocity = {0.0f, 0.0f}; }

    bool TakesPress() const override { return false; }
    bool TakesDrag(Vec2 direction) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    /// The content against the viewport along one axis.
    struct Range
    {
        float ViewLength;
        /// How much longer the content is than the viewport; never negative.
        float Hidden;
        /// How far the content's low edge lies before the viewport's.
        float Scrolled;

        /// The move that brings the content back within its limits.
        float Overshoot() const;
    };

    Range _Range(int axis) const;
    bool _Scrolls(int axis) const { return axis == 0 ? Horizontal : Vertical; }
    void _SetNormalized(int axis, float position);
    void _Coast(int axis, float deltaTime);
    void _UpdateScrollbar(Ref<Scrollbar> bar, int axis);

    bool _IsDragged = false;
    Vec2 _DragStartPointer{0.0f, 0.0f};
    Vec2 _DragStartContent{0.0f, 0.0f};
    Vec2 _LastContentPosition{0.0f, 0.0f};
};
} // namespace engine
