/*
 * Computes the sizes and positions of nodes whose parents arrange them. Rebuild first lets Measure
 * walk the whole subtree, where groups arrange their children and fitters resize their own nodes,
 * and then places the rectangles from the root down. Line and grid layouts differ in how they size
 * their block of children, but share the alignment of that block and the way a child is pinned to
 * the upper left corner.
 */
#include "engine/ui/Layout.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine
{
namespace layout
{
template <class T>
Ref<T> EnabledComponent(const Ref<Node>& node)
{
    const Ref<T> component = node->GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

Vec2 WantedSize(const UiRect& child)
{
    Vec2 size = child.Size();
    if (const Ref<LayoutElement> element = EnabledComponent<LayoutElement>(child.GetNode()))
    {
        // Zero is a real wish; a negative value keeps the rectangle's own size on that axis.
        size.x = element->PreferredWidth >= 0.0f ? element->PreferredWidth : size.x;
        size.y = element->PreferredHeight >= 0.0f ? element->PreferredHeight : size.y;
    }
    return size;
}

/// A group hands its width down before its children measure themselves, and arranges them again afterwards.
void Measure(const Ref<Node>& node)
{
    const Ref<LayoutGroup> group = EnabledComponent<LayoutGroup>(node);
    if (group)
        group->Arrange();
    for (const Ref<Node>& child : node->Children())
    {
        if (child->IsActiveSelf())
            Measure(child);
    }
    // Fitting needs the children's final sizes, and the last Arrange needs this node's final size
    // to align them, so it stands between the two.
    if (const Ref<SizeFitter> fitter = EnabledComponent<SizeFitter>(node))
        fitter->Fit();
    if (group)
        group->Arrange();
}

void PlaceChildren(const Ref<Node>& node, Vec2 min, Vec2 max)
{
    for (const Ref<Node>& child : node->Children())
    {
        if (!child->IsActiveSelf())
            continue;
        const Ref<UiRect> rect = child->GetComponent<UiRect>();
        if (!rect)
        {
            // A node without a rectangle is passed through: its children are placed within the
            // nearest rectangle above it.
            PlaceChildren(child, min, max);
            continue;
        }
        rect->Place(min, max);
        const Vec2 size = rect->SizeWithin(max - min);
        // A child's space has its origin at the pivot: 100 by 40 with a centred pivot runs from
        // (-50, -20) to (50, 20).
        const Vec2 childMin{-size.x * rect->Pivot.x, -size.y * rect->Pivot.y};
        PlaceChildren(child, childMin, childMin + size);
    }
}

int DivideRoundingUp(int count, int divisor)
{
    // Needs a positive divisor; 7 by 3 gives 9 / 3 = 3, and 6 by 3 gives 8 / 3 = 2.
    return (count + divisor - 1) / divisor;
}
} // namespace layout

void LayoutGroup::Rebuild(Ref<Node> root)
{
    // All sizes must be settled before the first rectangle is placed. A root without a UiRect is
    // measured, but its children are not placed.
    layout::Measure(root);
    if (const Ref<UiRect> rect = root->GetComponent<UiRect>())
    {
        rect->Refresh();
        layout::PlaceChildren(root, rect->LocalMin(), rect->LocalMax());
    }
}

std::vector<UiRect*> LayoutGroup::_Children() const
{
    // The pointers do not own the rectangles, so the list is built anew for each pass and not
    // stored.
    std::vector<UiRect*> children;
    for (const Ref<Node>& child : GetNode()->Children())
    {
        if (!child || !child->IsActiveSelf())
            continue;
        const Ref<LayoutElement> element = layout::EnabledComponent<LayoutElement>(child);
        const Ref<UiRect> rect = child->GetComponent<UiRect>();
        if (rect && !(element && element->IgnoreLayout))
            children.push_back(rect.Get());
    }
    return children;
}

Vec2 LayoutGroup::_BlockStart(Vec2 blockSize) const
{
    const Vec2 spare = GetRect()->Size() - _Padding() - blockSize;
    const Vec2 factors = AlignmentFactors(ChildAlignment);
    // The vertical factor counts upwards while the start counts down, hence the 1 - y. A block 200
    // wide in a width of 300 with paddings of 10 leaves 80 to spare, so a factor of 0.5 starts it
    // at 50. A block that is too large gives a negative spare and sticks out according to the
    // alignment.
    return {PaddingLeft + spare.x * factors.x, PaddingTop + spare.y * (1.0f - factors.y)};
}

void LayoutGroup::_PlaceChild(UiRect& child, Vec2 start, Vec2 size)
{
    // With both anchors on one point, SizeDelta is the size itself. The layout thereby overwrites
    // the child's own anchors, size and position.
    child.AnchorMin = child.AnchorMax = {0.0f, 1.0f};
    child.SizeDelta = size;
    // Anchored positions count upwards, so the offset down is negated: start (10, 20) and size 100
    // by 40 with a centred pivot give (60, -40).
    child.AnchoredPosition = {start.x + size.x * child.Pivot.x, -start.y - size.y * (1.0f - child.Pivot.y)};
}

Vec2 LineLayout::_BlockSize(const std::vector<UiRect*>& children) const
{
    // Starting below zero cancels the spacing after the last child: three children of 50 with a
    // spacing of 10 give -10 + 180 = 170.
    float length = children.empty() ? 0.0f : -Spacing;
    float breadth = 0.0f;
    for (const UiRect* child : children)
    {
        const Vec2 size = layout::WantedSize(*child);
        length += (_IsVertical ? size.y : size.x) + Spacing;
        breadth = std::max(breadth, _IsVertical ? size.x : size.y);
    }
    return _IsVertical ? Vec2{breadth, length} : Vec2{length, breadth};
}

Vec2 LineLayout::PreferredSize()
{
    return _BlockSize(_Children()) + _Padding();
}

void LineLayout::Arrange()
{
    const std::vector<UiRect*> children = _Children();
    const Vec2 inner = GetRect()->Size() - _Padding();
    Vec2 cursor = _BlockStart(_BlockSize(children));
    for (UiRect* child : children)
    {
        Vec2 size = layout::WantedSize(*child);
        if (_IsVertical)
        {
            size.x = Stretch ? inner.x : size.x;
            // Along the line the children follow the cursor, but across it each one is aligned by
            // its own size. A stretched child has nothing to spare and starts at the padding.
            _PlaceChild(*child, {_BlockStart(size).x, cursor.y}, size);
            cursor.y += size.y + Spacing;
        }
        else
        {
            size.y = Stretch ? inner.y : size.y;
            _PlaceChild(*child, {cursor.x, _BlockStart(size).y}, size);
            cursor.x += size.x + Spacing;
        }
    }
}

int GridLayout::_ColumnCount(int cellCount) const
{
    if (Columns > 0)
        return Columns;
    if (Rows > 0)
        return std::max(layout::DivideRoundingUp(cellCount, Rows), 1);
    // The last cell needs no spacing behind it, so one spacing is added to the room: cells of 100
    // with a spacing of 10 in a width of 330 give 340 / 110, or 3 columns. The result is at least
    // 1, because the callers divide by it.
    const float room = GetRect()->Width() - _Padding().x + Spacing.x;
    return std::max(ToInt(room / std::max(CellSize.x + Spacing.x, 1.0f)), 1);
}

Vec2 GridLayout::_BlockSize(int cellCount) const
{
    if (cellCount == 0)
        return {0.0f, 0.0f};
    const int columns = _ColumnCount(cellCount);
    // A row that is not full counts just its cells, so that two cells in five columns are still
    // aligned as a block of two.
    const auto across = static_cast<float>(std::min(columns, cellCount));
    const auto down = static_cast<float>(layout::DivideRoundingUp(cellCount, columns));
    return Vec2{across * (CellSize.x + Spacing.x), down * (CellSize.y + Spacing.y)} - Spacing;
}

Vec2 GridLayout::PreferredSize()
{
    return _BlockSize(static_cast<int>(_Children().size())) + _Padding();
}

void GridLayout::Arrange()
{
    const std::vector<UiRect*> children = _Children();
    const auto count = static_cast<int>(children.size());
    const int columns = _ColumnCount(count);
    const Vec2 start = _BlockStart(_BlockSize(count));
    const Vec2 step = CellSize + Spacing;
    for (int i = 0; i < count; ++i)
    {
        // Cells fill row by row even when Rows is set: 7 cells in 2 rows make 4 columns, and the
        // last 3 cells start at the block's left edge.
        const int row = i / columns;
        const Vec2 offset{static_cast<float>(i % columns) * step.x, static_cast<float>(row) * step.y};
        _PlaceChild(*children[i], start + offset, CellSize);
    }
}

void SizeFitter::Fit()
{
    const Ref<LayoutGroup> group = GetComponent<LayoutGroup>();
    const Ref<Graphic> graphic = GetComponent<Graphic>();
    if (!group && !graphic)
        return;
    // The width is set before the height is asked for, because a grid without fixed counts derives
    // its rows from the current width. A group takes precedence over a graphic.
    if (FitWidth)
        GetRect()->SetWidth(std::max(group ? group->PreferredSize().x : graphic->PreferredWidth(), MinSize.x));
    if (FitHeight)
        GetRect()->SetHeight(std::max(group ? group->PreferredSize().y : graphic->PreferredHeight(), MinSize.y));
}
} // namespace engine

REFLECT(engine::LayoutElement, engine::Component, FIELDS(IgnoreLayout, PreferredWidth, PreferredHeight));
REFLECT(engine::LayoutGroup, engine::Component,
        FIELDS(PaddingLeft, PaddingRight, PaddingTop, PaddingBottom, ChildAlignment));
REFLECT(engine::LineLayout, engine::LayoutGroup, FIELDS(Spacing, Stretch));
REFLECT(engine::VerticalLayout, engine::LineLayout);
REFLECT(engine::HorizontalLayout, engine::LineLayout);
REFLECT(engine::GridLayout, engine::LayoutGroup, FIELDS(CellSize, Spacing, Columns, Rows));
REFLECT(engine::SizeFitter, engine::Component, FIELDS(FitWidth, FitHeight, MinSize));
