#include "engine/input/Input.h"
#include "engine/object/Fault.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"

#include <utility>

namespace engine
{
namespace ui_pointer
{
/// How far a finger may wander before its press becomes a drag.
constexpr float DragThreshold = 20.0f;
constexpr float WheelSpeed = 700.0f;

using Handling = void (PointerHandler::*)(const PointerEvent&);

/// The finger's present press.
struct Press
{
    PointerEvent Event;
    Ref<Node> Touched;
    Ref<Node> Pressed;
    Ref<Node> Dragged;
    bool IsOnPressed = true;
    bool HasWandered = false;
    /// Whether the pressed control took presses when the finger came down.
    bool MayClick = true;
};

Press press;

std::vector<Ref<PointerHandler>> HandlersOf(const Ref<Node>& node)
{
    std::vector<Ref<PointerHandler>> handlers;
    if (!node || !node->IsActive())
        return handlers;
    handlers = node->GetComponents<PointerHandler>();
    std::erase_if(handlers, [](const Ref<PointerHandler>& handler) { return !handler->IsEnabled(); });
    return handlers;
}

template <class Test>
Ref<Node> FindUpward(Ref<Node> node, Test takes)
{
    for (; node; node = node->Parent())
    {
        for (const Ref<PointerHandler>& handler : HandlersOf(node))
        {
            if (takes(*handler.Get()))
                return node;
        }
    }
    return nullptr;
}

void Send(const Ref<Node>& node, Handling handling, const PointerEvent& event)
{
    for (const Ref<PointerHandler>& handler : HandlersOf(node))
    {
        if (handler)
            Guarded(typeid(PointerHandler), "a pointer event", [&] { (handler.Get()->*handling)(event); });
    }
}

/// A control that is switched off, or whose panel is still opening or already closing, takes no tap from a press
/// that began on it, even if it comes on before the finger lifts.
bool TakesPressesNow(const Ref<Node>& node)
{
    const Ref<Selectable> control = node ? node->GetComponent<Selectable>() : nullptr;
    return !control || control->IsInteractable();
}

/// Whether the node is a row of a list that the finger can scroll.
bool LiesInList(const Ref<Node>& node)
{
    return FindUpward(node, [](PointerHandler& handler) { return dynamic_cast<ScrollView*>(&handler) != nullptr; }) !=
           nullptr;
}

Ref<Node> ElementAt(Vec2 position)
{
    const std::vector<Ref<Node>> hits = Ui::Raycast(position);
    return hits.empty() ? nullptr : hits.front();
}

void Begin(Vec2 position)
{
    press = {};
    press.Event = {position, {0.0f, 0.0f}, position};
    press.Touched = ElementAt(position);
    press.Pressed = Ui::FindPressTarget(press.Touched);
    press.MayClick = TakesPressesNow(press.Pressed);

    const Ref<InputField> field = InputField::Focused();
    if (field && field->GetNode().Get() != press.Pressed.Get())
        field->EndEditing();
    if (const Ref<ScrollView> view = press.Touched ? press.Touched->GetComponentInParent<ScrollView>() : nullptr)
        view->StopMovement();
    Send(press.Pressed, &PointerHandler::OnPointerDown, press.Event);
}

void BeginDrag(Vec2 direction)
{
    press.HasWandered = true;
    press.Event.HasWandered = true;
    press.Dragged = FindUpward(press.Touched, [direction](PointerHandler& h) { return h.TakesDrag(direction); });
    // A finger that wanders over a list's row was scrolling, even across the list's own direction: no tap.
    if (!press.Dragged && LiesInList(press.Pressed))
        Send(std::exchange(press.Pressed, nullptr), &PointerHandler::OnPointerUp, press.Event);
    if (!press.Dragged)
        return;
    if (press.Dragged.Get() != press.Pressed.Get())
        Send(std::exchange(press.Pressed, nullptr), &PointerHandler::OnPointerUp, press.Event);
    Send(press.Dragged, &PointerHandler::OnBeginDrag, press.Event);
}

void Move(Vec2 position)
{
    const Vec2 delta = position - press.Event.Position;
    if (delta.LengthSquared() == 0.0f)
        return;
    press.Event.Delta = delta;
    press.Event.Position = position;

    const Vec2 travel = position - press.Event.PressPosition;
    if (!press.HasWandered && travel.Length() >= DragThreshold)
        BeginDrag(travel);
    Send(press.Dragged, &PointerHandler::OnDrag, press.Event);

    if (press.Pressed && press.IsOnPressed != (Ui::FindPressTarget(ElementAt(position)).Get() == press.Pressed.Get()))
    {
        press.IsOnPressed = !press.IsOnPressed;
        const Handling crossing = press.IsOnPressed ? &PointerHandler::OnPointerEnter : &PointerHandler::OnPointerExit;
        Send(press.Pressed, crossing, press.Event);
    }
}

void End(bool mayClick)
{
    const Ref<Node> pressed = std::exchange(press.Pressed, nullptr);
    const bool isClick = mayClick && press.MayClick && pressed &&
                         Ui::FindPressTarget(ElementAt(press.Event.Position)).Get() == pressed.Get();
    Send(pressed, &PointerHandler::OnPointerUp, press.Event);
    if (isClick)
        Send(pressed, &PointerHandler::OnPointerClick, press.Event);
    Send(std::exchange(press.Dragged, nullptr), &PointerHandler::OnEndDrag, press.Event);
}

void TurnWheel(float notches)
{
    const Ref<Node> element = ElementAt(Input::PointerPosition());
    const Ref<ScrollView> view = element ? element->GetComponentInParent<ScrollView>() : nullptr;
    if (view && view->Vertical)
        view->Velocity.y -= notches * WheelSpeed;
}

const FrameStep inputStep(Frame::Phase::Input, 100, &Ui::ProcessInput);
const FrameStep resetStep(Frame::Phase::Reset, 0, [] { press = {}; });
} // namespace ui_pointer

void Ui::ProcessInput()
{
    using namespace ui_pointer;
    if (Input::WheelDelta() != 0.0f)
        TurnWheel(Input::WheelDelta());
    if (Input::Touches().empty())
        return;

    const Touch touch = Input::Touches().front();
    if (touch.Phase == TouchPhase::Began)
    {
        Begin(touch.Position);
        return;
    }
    // A release keeps the last movement, so that a flick can be told from a finger that had come to rest.
    if (touch.Phase == TouchPhase::Stationary)
        press.Event.Delta = {0.0f, 0.0f};
    Move(touch.Position);
    if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled)
        End(touch.Phase == TouchPhase::Ended);
}

Ref<Node> Ui::FindPressTarget(Ref<Node> element)
{
    return ui_pointer::FindUpward(element, [](PointerHandler& handler) { return handler.TakesPress(); });
}

void Ui::Click(Ref<Node> element)
{
    ui_pointer::Send(FindPressTarget(element), &PointerHandler::OnPointerClick, {});
}

} // namespace engine
