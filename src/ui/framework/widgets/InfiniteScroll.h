#pragma once

#include "core/Core.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetsFwd.h"

#include <deque>
#include <vector>

/// Binds a recycling list's cells to rows. It is a component of the list's own node.
class IInfiniteScrollSetup
{
public:
    virtual ~IInfiniteScrollSetup() = default;

    /// Before the cells are made; the place to size the list's content.
    virtual void OnPostSetupItems() = 0;
    /// The row may be negative or beyond the data: hide the cell then.
    virtual void OnUpdateItem(int itemCount, Ref<engine::Node> obj) = 0;
};

/// The content of a scroll view that shows any number of rows on a few cells, moving the cell that leaves at one end
/// to the other.
class InfiniteScroll : public engine::UiComponent
{
public:
    enum class Direction
    {
        Vertical,
        Horizontal,
    };

    using OnItemPositionChange = engine::Event<int, Ref<engine::Node>>;

    Ref<engine::UiRect> m_ItemBase;
    int m_instantateItemCount = 4;
    Direction direction = Direction::Vertical;
    /// Raised when a cell is moved to another row, after the node's setups have bound it.
    OnItemPositionChange onUpdateItem;
    Ref<engine::ScrollView> m_scrollRect;
    /// The rows that are kept ready before the first visible one.
    int CorrectReversScrollNum = 0;

    /// Makes that many cells anew.
    void InitScroll(int itemCount);
    void Reflesh();
    void Clear();

    /// The cells in the order of their making.
    const std::vector<Ref<engine::Node>>& ItemList();
    int ItemCount() const { return m_instantateItemCount; }
    /// A row's length along the axis; -1 without a template.
    float ItemScale();
    /// 0 at the first row, falling towards later ones.
    float AnchoredPosition() const;
    /// The position within a cycle of four rows.
    float GetPreDiffFramePosition();
    void SetPreAnchoredPosition(float value);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool _IsVertical() const { return direction == Direction::Vertical; }
    std::vector<IInfiniteScrollSetup*> _Setups() const;
    void _Bind(Ref<engine::UiRect> cell, int row);
    void _Recycle(Ref<engine::UiRect> cell, int row);

    /// The cells in the order of their rows.
    std::deque<Ref<engine::UiRect>> m_itemList;
    /// The position at which the first cell's row would be the first visible one.
    float m_diffPreFramePosition = 0.0f;
    int m_currentItemNo = 0;
    std::vector<Ref<engine::Node>> _ItemList;
    bool m_isInit = false;
    float m_itemScale = -1.0f;
};
