#include "ui/framework/widgets/InfiniteScroll.h"

#include "engine/ui/ScrollView.h"

#include <cmath>

REFLECT_ENUM(InfiniteScroll::Direction, Vertical, Horizontal);
REFLECT(InfiniteScroll, engine::Component,
        FIELDS(m_ItemBase, m_instantateItemCount, direction, onUpdateItem, CorrectReversScrollNum),
        OPTIONAL_FIELDS(m_scrollRect));

void InfiniteScroll::InitScroll(int itemCount)
{
    m_instantateItemCount = itemCount;
    Clear();

    if (!m_scrollRect)
        m_scrollRect = GetComponentInParent<engine::ScrollView>();
    m_scrollRect->Horizontal = !_IsVertical();
    m_scrollRect->Vertical = _IsVertical();
    m_scrollRect->Content = GetRect();
    m_ItemBase->GetNode()->SetActive(false);
    // Marked first, so that a setup may ask for ItemList without starting another build.
    m_isInit = true;
    for (IInfiniteScrollSetup* setup : _Setups())
        setup->OnPostSetupItems();

    for (int i = 0; i < itemCount; ++i)
    {
        const Ref<engine::Node> cell = engine::Instantiate(m_ItemBase->GetNode(), GetNode());
        cell->Name = std::to_string(i);
        cell->SetActive(true);
        m_itemList.push_back(cell->GetComponent<engine::UiRect>());
        _ItemList.push_back(cell);
        _Bind(m_itemList.back(), i);
    }
}

void InfiniteScroll::Reflesh()
{
    if (m_isInit)
        InitScroll(m_instantateItemCount);
}

void InfiniteScroll::Clear()
{
    for (const Ref<engine::Node>& cell : _ItemList)
    {
        if (cell)
            cell->Destroy();
    }
    m_itemList.clear();
    _ItemList.clear();
    m_diffPreFramePosition = 0.0f;
    m_currentItemNo = 0;
}

const std::vector<Ref<engine::Node>>& InfiniteScroll::ItemList()
{
    OnFirstFrame();
    return _ItemList;
}

float InfiniteScroll::ItemScale()
{
    if (m_ItemBase && m_itemScale < 0.0f)
        m_itemScale = _IsVertical() ? m_ItemBase->Height() : m_ItemBase->Width();
    return m_itemScale;
}

float InfiniteScroll::AnchoredPosition() const
{
    const Vec2 position = GetRect()->AnchoredPosition;
    return _IsVertical() ? -position.y : position.x;
}

float InfiniteScroll::GetPreDiffFramePosition()
{
    constexpr float CycleRows = 4.0f;
    return std::fmod(AnchoredPosition() / ItemScale(), CycleRows) * ItemScale();
}

void InfiniteScroll::SetPreAnchoredPosition(float value)
{
    GetRect()->AnchoredPosition = _IsVertical() ? Vec2{0.0f, value} : Vec2{value, 0.0f};
}

void InfiniteScroll::OnFirstFrame()
{
    if (!m_isInit)
        InitScroll(m_instantateItemCount);
}

void InfiniteScroll::OnFrame()
{
    const float length = ItemScale();
    if (m_itemList.empty() || length <= 0.0f)
        return;
    const float lead = length * static_cast<float>(CorrectReversScrollNum);
    while (AnchoredPosition() - m_diffPreFramePosition < -lead - length)
    {
        m_diffPreFramePosition -= length;
        m_itemList.push_back(m_itemList.front());
        m_itemList.pop_front();
        _Recycle(m_itemList.back(), m_currentItemNo++ + m_instantateItemCount);
    }
    while (AnchoredPosition() - m_diffPreFramePosition > -lead)
    {
        m_diffPreFramePosition += length;
        m_itemList.push_front(m_itemList.back());
        m_itemList.pop_back();
        _Recycle(m_itemList.front(), --m_currentItemNo);
    }
}

std::vector<IInfiniteScrollSetup*> InfiniteScroll::_Setups() const
{
    std::vector<IInfiniteScrollSetup*> setups;
    for (engine::Component* component : GetNode()->Components())
    {
        if (auto* setup = dynamic_cast<IInfiniteScrollSetup*>(component))
            setups.push_back(setup);
    }
    return setups;
}

void InfiniteScroll::_Bind(Ref<engine::UiRect> cell, int row)
{
    const float offset = static_cast<float>(row) * ItemScale();
    cell->AnchoredPosition = _IsVertical() ? Vec2{0.0f, -offset} : Vec2{offset, 0.0f};
    for (IInfiniteScrollSetup* setup : _Setups())
        setup->OnUpdateItem(row, cell->GetNode());
}

// A recycled cell is re-bound by the list's own setups, called directly as at the build, and then announced on
// `onUpdateItem`. The setups cannot be reached through the event from content: a call bound in a layout receives the
// event's first argument only, the row, never the cell that it must fill. So the setups are called here, none of them
// subscribes to the event, and each row is bound once; the event is left to listeners that want the cell as well.
void InfiniteScroll::_Recycle(Ref<engine::UiRect> cell, int row)
{
    _Bind(cell, row);
    onUpdateItem.Raise(row, cell->GetNode());
}
