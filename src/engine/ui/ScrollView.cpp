#include "engine/ui/ScrollView.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace scroll_view
{
constexpr float RestSpeed = 1.0f;
constexpr float RestDistance = 0.1f;
constexpr float RubberStiffness = 0.55f;
/// How quickly, per second, the velocity follows the finger's.
constexpr float VelocityResponse = 10.0f;
constexpr float MinHandleSize = 0.08f;

float& Along(Vec2& vector, int axis)
{
    return axis == 0 ? vector.x : vector.y;
}

float At(Vec2 vector, int axis)
{
    return Along(vector, axis);
}

/// How far content follows a finger that has pulled it this far beyond its limit.
float Rubber(float pull, float viewLength)
{
    if (viewLength <= 0.0f)
        return 0.0f;
    return std::copysign((1.0f - 1.0f / (std::abs(pull) * RubberStiffness / viewLength + 1.0f)) * viewLength, pull);
}
} // namespace scroll_view

float ScrollView::Range::Overshoot() const
{
    return Scrolled - Clamp(Scrolled, 0.0f, Hidden);
}

ScrollView::Range ScrollView::_Range(int axis) const
{
    using scroll_view::At;
    const Ref<UiRect> view = Viewport ? Viewport : GetRect();
    const float viewLength = At(view->Size(), axis);
    const float pivot = At(Content->Pivot, axis);
    const Vec3 scale = Content->GetNode()->LocalScale();
    // Content that is shorter than the view counts as padded to its length around the pivot.
    const float length = std::max(At(Content->Size(), axis) * (axis == 0 ? scale.x : scale.y), viewLength);
    const float anchor = Lerp(At(Content->AnchorMin, axis), At(Content->AnchorMax, axis), pivot) * viewLength;
    const float lowEdge = anchor + At(Content->AnchoredPosition, axis) - pivot * length;
    return {viewLength, length - viewLength, -lowEdge};
}

Vec2 ScrollView::NormalizedPosition() const
{
    Vec2 position{0.0f, 0.0f};
    for (int axis = 0; Content && axis < 2; ++axis)
    {
        const Range range = _Range(axis);
        scroll_view::Along(position, axis) = range.Hidden > 0.0f ? range.Scrolled / range.Hidden : 0.0f;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position)
{
    _SetNormalized(0, position.x);
    _SetNormalized(1, position.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float position)
{
    _SetNormalized(0, position);
}

void ScrollView::SetVerticalNormalizedPosition(float position)
{
    _SetNormalized(1, position);
}

void ScrollView::_SetNormalized(int axis, float position)
{
    if (!Content)
        return;
    const Range range = _Range(axis);
    scroll_view::Along(Content->AnchoredPosition, axis) += range.Scrolled - position * range.Hidden;
    scroll_view::Along(Velocity, axis) = 0.0f;
}

bool ScrollView::TakesDrag(Vec2 direction) const
{
    return Content && (std::abs(direction.x) > std::abs(direction.y) ? Horizontal : Vertical);
}

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    _IsDragged = true;
    _DragStartPointer = GetRect()->ScreenToLocal(event.Position);
    _DragStartContent = Content->AnchoredPosition;
    _LastContentPosition = Content->AnchoredPosition;
    StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    using namespace scroll_view;
    const Vec2 wanted = _DragStartContent + GetRect()->ScreenToLocal(event.Position) - _DragStartPointer;
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!_Scrolls(axis))
            continue;
        float& position = Along(Content->AnchoredPosition, axis);
        position = At(wanted, axis);
        if (Movement == MovementType::Unrestricted)
            continue;
        const Range range = _Range(axis);
        position += range.Overshoot();
        if (Movement == MovementType::Elastic)
            position -= Rubber(range.Overshoot(), range.ViewLength);
    }
}

void ScrollView::OnEndDrag(const PointerEvent&)
{
    _IsDragged = false;
}

void ScrollView::OnEnabled()
{
    if (HorizontalScrollbar)
        HorizontalScrollbar->OnValueChanged.Add(this, &ScrollView::SetHorizontalNormalizedPosition);
    if (VerticalScrollbar)
        VerticalScrollbar->OnValueChanged.Add(this, &ScrollView::SetVerticalNormalizedPosition);
}

void ScrollView::OnDisabled()
{
    for (const Ref<Scrollbar>& bar : {HorizontalScrollbar, VerticalScrollbar})
    {
        if (bar)
            bar->OnValueChanged.RemoveAll(this);
    }
    _IsDragged = false;
    StopMovement();
}

void ScrollView::OnLateFrame()
{
    const float deltaTime = Time::UnscaledDelta();
    if (!Content || deltaTime <= 0.0f)
        return;

    if (!_IsDragged)
    {
        for (int axis = 0; axis < 2; ++axis)
        {
            if (_Scrolls(axis))
                _Coast(axis, deltaTime);
        }
    }
    const Vec2 moved = Content->AnchoredPosition - _LastContentPosition;
    if (_IsDragged && Inertia)
        Velocity = Lerp(Velocity, moved * (1.0f / deltaTime), deltaTime * scroll_view::VelocityResponse);

    _UpdateScrollbar(HorizontalScrollbar, 0);
    _UpdateScrollbar(VerticalScrollbar, 1);
    _LastContentPosition = Content->AnchoredPosition;
    if (moved.LengthSquared() > 0.0f)
        OnValueChanged.Raise(NormalizedPosition());
}

void ScrollView::_Coast(int axis, float deltaTime)
{
    using namespace scroll_view;
    float& position = Along(Content->AnchoredPosition, axis);
    float& speed = Along(Velocity, axis);
    const float overshoot = Movement == MovementType::Elastic ? _Range(axis).Overshoot() : 0.0f;
    if (std::abs(overshoot) > RestDistance)
    {
        // One exact step of a critically damped spring.
        const float rate = 2.0f / std::max(Elasticity, deltaTime);
        const float decay = std::exp(-rate * deltaTime);
        const float drift = (speed - rate * overshoot) * deltaTime;
        position += overshoot + (drift - overshoot) * decay;
        speed = (speed - rate * drift) * decay;
        return;
    }

    speed = Inertia && std::abs(speed) >= RestSpeed ? speed * std::pow(DecelerationRate, deltaTime) : 0.0f;
    position += speed * deltaTime;
    if (Movement == MovementType::Clamped && _Range(axis).Overshoot() != 0.0f)
    {
        position += _Range(axis).Overshoot();
        speed = 0.0f;
    }
}

void ScrollView::_UpdateScrollbar(Ref<Scrollbar> bar, int axis)
{
    if (!bar)
        return;
    const Range range = _Range(axis);
    bar->GetNode()->SetActive(range.Hidden > 0.0f);
    if (range.Hidden <= 0.0f)
        return;
    bar->Size = std::max(range.ViewLength / (range.ViewLength + range.Hidden), scroll_view::MinHandleSize);
    bar->SetValueWithoutNotify(range.Scrolled / range.Hidden);
}
} // namespace engine

REFLECT_ENUM(engine::ScrollView::MovementType, Unrestricted, Elastic, Clamped);
REFLECT(engine::ScrollView, engine::Component,
        FIELDS(Content, Horizontal, Vertical, Movement, Elasticity, Inertia, DecelerationRate, OnValueChanged),
        OPTIONAL_FIELDS(Viewport, HorizontalScrollbar, VerticalScrollbar));
