/*
 * Derives a rectangle's size and place from its anchors and keeps AnchoredPosition and the node's
 * local position in step. Refresh climbs to the outermost rectangle and places each one on the way
 * back down. Place compares both values with _LastPlacement to tell which of them changed since
 * its last call. Sizes are worked out on demand, and the screen methods call Refresh before they
 * use the node's transform.
 */
#include "engine/ui/UiRect.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"

namespace engine
{
namespace ui_rect
{
Vec2 Times(Vec2 a, Vec2 b)
{
    return {a.x * b.x, a.y * b.y};
}

bool IsSame(Vec2 a, Vec2 b)
{
    return a.x == b.x && a.y == b.y;
}
} // namespace ui_rect

UiRect* UiRect::ParentRect() const
{
    for (Ref<Node> node = GetNode()->Parent(); node; node = node->Parent())
    {
        if (Ref<UiRect> rect = node->GetComponent<UiRect>())
            return rect.Get();
    }
    return nullptr;
}

Vec2 UiRect::_AnchorSpan() const
{
    if (ui_rect::IsSame(AnchorMin, AnchorMax))
        return {0.0f, 0.0f};
    const UiRect* parent = ParentRect();
    return ui_rect::Times(AnchorMax - AnchorMin, parent ? parent->Size() : Vec2{Ui::Width, Ui::Height});
}

Vec2 UiRect::Size() const
{
    // Anchors from 0 to 1 across a parent 1080 wide, with a SizeDelta of -40, give 1040.
    return _AnchorSpan() + SizeDelta;
}

Vec2 UiRect::SizeWithin(Vec2 parentSize) const
{
    return ui_rect::Times(AnchorMax - AnchorMin, parentSize) + SizeDelta;
}

void UiRect::SetWidth(float width)
{
    SizeDelta.x = width - _AnchorSpan().x;
}

void UiRect::SetHeight(float height)
{
    SizeDelta.y = height - _AnchorSpan().y;
}

Vec2 UiRect::LocalMin() const
{
    return ui_rect::Times(Size(), Pivot) * -1.0f;
}

Vec2 UiRect::LocalMax() const
{
    return ui_rect::Times(Size(), Vec2{1.0f, 1.0f} - Pivot);
}

Vec2 UiRect::ScreenPosition()
{
    Refresh();
    const Vec3 position = GetNode()->Position();
    return {position.x, position.y};
}

Vec2 UiRect::ScreenCenter()
{
    Refresh();
    const Vec2 center = (LocalMin() + LocalMax()) * 0.5f;
    const Vec3 position = GetNode()->TransformPoint({center.x, center.y, 0.0f});
    return {position.x, position.y};
}

void UiRect::SetScreenPosition(Vec2 position)
{
    // Settles pending changes first: a changed AnchoredPosition wins over a moved node in Place
    // and would undo the move below. The second call takes the move into AnchoredPosition.
    Refresh();
    GetNode()->SetPosition({position.x, position.y, GetNode()->Position().z});
    Refresh();
}

Vec2 UiRect::ScreenToLocal(Vec2 position)
{
    Refresh();
    const Vec3 local = GetNode()->InverseTransformPoint({position.x, position.y, 0.0f});
    return {local.x, local.y};
}

void UiRect::Refresh()
{
    UiRect* parent = ParentRect();
    if (!parent)
    {
        Place({0.0f, 0.0f}, {Ui::Width, Ui::Height});
        return;
    }
    parent->Refresh();
    Place(parent->LocalMin(), parent->LocalMax());
}

void UiRect::Place(Vec2 parentMin, Vec2 parentMax)
{
    using namespace ui_rect;
    const Ref<Node> node = GetNode();
    const Vec3 nodePosition = node->LocalPosition();
    const Vec2 current{nodePosition.x, nodePosition.y};
    // With a parent from -540 to 540, anchors at 0 and 1 and a pivot of 0.25, this is -540 + 1080
    // * 0.25 = -270.
    const Vec2 anchor = parentMin + Times(parentMax - parentMin, AnchorMin + Times(AnchorMax - AnchorMin, Pivot));

    // On the first call, or when both values changed, AnchoredPosition wins. When neither did, the
    // node still follows new anchors or a resized parent.
    const bool onlyNodeMoved =
        _LastPlacement && IsSame(_LastPlacement->Anchored, AnchoredPosition) && !IsSame(_LastPlacement->Local, current);
    if (onlyNodeMoved)
        AnchoredPosition = current - anchor;

    const Vec2 local = anchor + AnchoredPosition;
    if (!IsSame(local, current))
        node->SetLocalPosition({local.x, local.y, nodePosition.z});
    _LastPlacement = Placement{AnchoredPosition, local};
}

void UiRect::OnCreated()
{
    Refresh();
}

Ref<UiRect> UiComponent::GetRect() const
{
    // The rectangle is kept once found; a node without one gains it here, even through a const
    // component.
    if (!_Rect)
        _Rect = GetNode()->GetComponent<UiRect>();
    if (!_Rect)
        _Rect = GetNode()->AddComponent<UiRect>();
    return _Rect;
}
} // namespace engine

REFLECT(engine::UiRect, engine::Component, FIELDS(AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta));
