#pragma once

#include "engine/object/Event.h"
#include "engine/ui/UiRect.h"

namespace engine
{
/// The finger, in canvas units from the lower left of the screen.
struct PointerEvent
{
    Vec2 Position{0.0f, 0.0f};
    /// The movement since the last frame.
    Vec2 Delta{0.0f, 0.0f};
    Vec2 PressPosition{0.0f, 0.0f};
    /// The finger has moved as far as a drag starts, whether or not a node took the drag.
    bool HasWandered = false;
};

/// Catches the touches on its rectangle. A press goes to all handlers of the nearest node, from the touched one
/// upward, that takes presses; a drag likewise. A drag that another node takes cancels the click, as does any drag
/// on a row of a list and any press that began while its control was switched off.
class PointerHandler : public UiComponent
{
public:
    virtual bool TakesPress() const { return true; }
    virtual bool TakesDrag(Vec2 /*direction*/) const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    /// The pressing finger left the rectangle, or came back to it.
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

/// Offers a node's pointer events to layouts and to code that is no handler itself.
class PointerEvents : public PointerHandler
{
public:
    Event<> OnDown;
    Event<> OnUp;
    Event<> OnClick;
    Event<> OnExit;

    void OnPointerDown(const PointerEvent&) override { OnDown.Raise(); }
    void OnPointerUp(const PointerEvent&) override { OnUp.Raise(); }
    void OnPointerClick(const PointerEvent&) override { OnClick.Raise(); }
    void OnPointerExit(const PointerEvent&) override { OnExit.Raise(); }
};
} // namespace engine
