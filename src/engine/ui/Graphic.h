#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UiRect.h"

namespace engine
{
struct Painter;

/// Something drawn inside a node's rectangle. Its fields are read when it is drawn, so anything may write them.
class Graphic : public UiComponent
{
public:
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Catches touches, hiding what lies behind. Controls catch theirs without this.
    bool RaycastTarget = false;
    /// Adds light instead of covering.
    bool Additive = false;
    /// 0 is grey, 1 the full colour.
    float Saturation = 1.0f;

    /// The size at which the content fits exactly.
    virtual float PreferredWidth() { return 0.0f; }
    virtual float PreferredHeight() { return 0.0f; }
    /// Draws into the rectangle between the two corners of the node's space.
    virtual void Paint(Painter& painter, Vec2 min, Vec2 max) = 0;
    /// Whether it paints the whole of its rectangle so that nothing behind shows through.
    virtual bool IsOpaque() const { return false; }
};
} // namespace engine
