#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine
{
/// The rectangle of an interface node, placed by anchors within its parent's rectangle. Y points up.
/// It drives the node's local position; moving the node instead is noticed and changes AnchoredPosition.
class UiRect : public Component
{
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition{0.0f, 0.0f};
    /// The size beyond the span of the anchors: simply the size when the anchors coincide.
    Vec2 SizeDelta{100.0f, 100.0f};

    /// The nearest rectangle above this one, or none.
    UiRect* ParentRect() const;
    Vec2 Size() const;
    /// The size, for a caller that already knows the parent's.
    Vec2 SizeWithin(Vec2 parentSize) const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// Sets the real size, whatever the anchors are.
    void SetWidth(float width);
    void SetHeight(float height);
    /// The corners in the node's own space.
    Vec2 LocalMin() const;
    Vec2 LocalMax() const;

    /// The pivot's and the centre's place on the screen in canvas units, right also just after a change.
    Vec2 ScreenPosition();
    Vec2 ScreenCenter();
    void SetScreenPosition(Vec2 position);
    /// Converts a screen position to the node's own space.
    Vec2 ScreenToLocal(Vec2 position);

    /// Brings the node's position and AnchoredPosition into agreement now, for this rectangle and those above.
    void Refresh();
    /// The same for this rectangle alone, given its parent's corners.
    void Place(Vec2 parentMin, Vec2 parentMax);

protected:
    void OnCreated() override;

private:
    struct Placement
    {
        Vec2 Anchored;
        Vec2 Local;
    };

    Vec2 _AnchorSpan() const;

    std::optional<Placement> _LastPlacement;
};

/// A component that lives on an interface node.
class UiComponent : public Component
{
public:
    /// The node's rectangle, added if the node has none.
    Ref<UiRect> GetRect() const;

private:
    mutable Ref<UiRect> _Rect;
};
} // namespace engine
