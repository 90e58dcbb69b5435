#pragma once

#include "engine/ui/Painter.h"

#include <optional>
#include <vector>

namespace engine
{
class Canvas;
class Graphic;
class Node;

/// An interface node as it stands on the screen now, with all that it inherits. Valid within one call only.
struct UiElement
{
    engine::Node* Node = nullptr;
    engine::Graphic* Graphic = nullptr;
    /// The rectangle in the node's own space, and that space on the screen.
    Box Bounds{{0.0f, 0.0f}, {0.0f, 0.0f}};
    Vec2 Origin{0.0f, 0.0f};
    Vec2 AxisX{1.0f, 0.0f};
    Vec2 AxisY{0.0f, 1.0f};
    std::optional<Box> Clip;
    float Alpha = 1.0f;
    float Brightness = 1.0f;
    /// Multiplies the graphic's own saturation.
    float Saturation = 1.0f;
    bool BlocksRaycasts = true;
    bool CatchesTouches = false;

    Vec2 ToScreen(Vec2 local) const { return Origin + AxisX * local.x + AxisY * local.y; }
    /// The upright box around the part that is on the screen and not clipped away.
    Box VisibleBox() const;
    bool IsVisible() const;
    /// Whether it hides the whole screen behind it: upright, opaque, and over every point.
    bool CoversScreen() const;
    bool IsHit(Vec2 position) const;
    void Paint(DrawList& list, bool snapToUnits) const;
};

enum class PressFeedback
{
    Shown,
    /// For touches: a button that sinks must not slip from under the finger.
    Ignored,
};

/// The canvas's nodes that draw or catch touches, back to front, without those of canvases inside it.
std::vector<UiElement> CollectElements(const Canvas& canvas, PressFeedback feedback = PressFeedback::Shown);
} // namespace engine
