#pragma once

#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace engine
{
/// Tells the parent's layout group how to treat this node.
class LayoutElement : public UiComponent
{
public:
    bool IgnoreLayout = false;
    /// Negative to leave it to the node's content.
    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
};

/// Arranges the active children of its node, in every frame.
class LayoutGroup : public UiComponent
{
public:
    float PaddingLeft = 0.0f;
    float PaddingRight = 0.0f;
    float PaddingTop = 0.0f;
    float PaddingBottom = 0.0f;
    Alignment ChildAlignment = Alignment::UpperCenter;

    virtual void Arrange() = 0;
    /// The size that just holds the children.
    virtual Vec2 PreferredSize() = 0;

    /// Lays a subtree out now, for code that needs the sizes before the frame's end.
    static void Rebuild(Ref<Node> root);

protected:
    std::vector<UiRect*> _Children() const;
    Vec2 _Padding() const { return {PaddingLeft + PaddingRight, PaddingTop + PaddingBottom}; }
    /// Where a block of this size starts, measured right and down from the upper left corner.
    Vec2 _BlockStart(Vec2 blockSize) const;
    static void _PlaceChild(UiRect& child, Vec2 start, Vec2 size);
};

/// Puts the children in one line, each at its own size.
class LineLayout : public LayoutGroup
{
public:
    float Spacing = 0.0f;
    /// Stretches the children across the line.
    bool Stretch = false;

    void Arrange() override;
    Vec2 PreferredSize() override;

protected:
    explicit LineLayout(bool isVertical) : _IsVertical(isVertical) {}

private:
    Vec2 _BlockSize(const std::vector<UiRect*>& children) const;

    bool _IsVertical;
};

/// A line from the top down.
class VerticalLayout : public LineLayout
{
public:
    VerticalLayout() : LineLayout(true) {}
};

/// A line from left to right.
class HorizontalLayout : public LineLayout
{
public:
    HorizontalLayout() : LineLayout(false) {}
};

/// Puts the children in equal cells, row by row.
class GridLayout : public LayoutGroup
{
public:
    Vec2 CellSize{100.0f, 100.0f};
    Vec2 Spacing{0.0f, 0.0f};
    /// At most one of these is set; with neither, a row has as many cells as fit.
    int Columns = 0;
    int Rows = 0;

    void Arrange() override;
    Vec2 PreferredSize() override;

private:
    int _ColumnCount(int cellCount) const;
    Vec2 _BlockSize(int cellCount) const;
};

/// Sizes its rectangle to the node's layout group or graphic, in every frame.
class SizeFitter : public UiComponent
{
public:
    bool FitWidth = false;
    bool FitHeight = false;
    Vec2 MinSize{0.0f, 0.0f};

    void Fit();
};
} // namespace engine
