/*
 * Brings a horizontal scroll view to rest on whole pages. The end of a drag picks a page and its
 * normalised position, and the frame update eases towards that target. The cycling form places
 * copies of the end pages outside the real ones; when a drag ends on a copy, it moves page and
 * view by one full round to the real page, so there are neighbours on both sides again.
 */
#include "ui/framework/widgets/SnapScrollRects.h"

REFLECT(HorizontalSnapScrollRect, engine::ScrollView, FIELDS(PageSize, SnapSpeed, PageChangeTendency, SnapRange));
REFLECT(HorizontalCycleSnapScrollRect, HorizontalSnapScrollRect, FIELDS(OutsidePageCount));

void HorizontalSnapScrollRect::SetContentItems(const std::vector<Ref<engine::Node>>& items)
{
    _ContentItems = items;
    _SetPage(static_cast<int>(items.size()));
}

void HorizontalSnapScrollRect::ChangePosition(int pageNumber, bool immediate)
{
    _IsDragging = false;
    _IsMoving = !immediate;
    _CurrentPage = pageNumber;
    // The target is derived from _CurrentPage, so the page has to be set first.
    _TargetPosition = _GetSnapPosition();
    if (immediate)
        SetNormalizedPosition(_TargetPosition);
}

void HorizontalSnapScrollRect::ValidatePosition(bool immediate)
{
    if (_CurrentPage >= _PageCount)
        ChangePosition(PageCount() - 1, immediate);
}

void HorizontalSnapScrollRect::OnBeginDrag(const engine::PointerEvent& event)
{
    ScrollView::OnBeginDrag(event);
    _DragStartPosition = HorizontalNormalizedPosition();
    _IsDragging = true;
    _IsMoving = true;
}

void HorizontalSnapScrollRect::OnEndDrag(const engine::PointerEvent& event)
{
    ScrollView::OnEndDrag(event);
    // The page is chosen before the target is taken, because the cycling form may shift both page
    // and view in this call.
    _UpdateIndex();
    _TargetPosition = _GetSnapPosition();
    _IsDragging = false;
}

void HorizontalSnapScrollRect::OnFrame()
{
    if (!_IsMoving || _IsDragging)
        return;
    const Vec2 position = engine::Lerp(NormalizedPosition(), _TargetPosition, SnapSpeed * engine::Time::Delta());
    // Easing by a fraction of the remaining way may never quite arrive, so within SnapRange the
    // target itself is set and the movement ends.
    _IsMoving = (position - _TargetPosition).Length() >= SnapRange;
    SetNormalizedPosition(_IsMoving ? position : _TargetPosition);
}

void HorizontalSnapScrollRect::_SetPage(int pageCount)
{
    _PageCount = pageCount;
    // Positions run from 0 at the first page to 1 at the last, so 5 pages lie 0.25 apart. Fewer
    // than two pages would divide by zero or less.
    _SizeRatePerPage = pageCount < 2 ? 0.0f : 1.0f / static_cast<float>(pageCount - 1);
    if (PageSize != 0.0f && Content)
        Content->SetWidth(PageSize * static_cast<float>(pageCount));
}

void HorizontalSnapScrollRect::_UpdateIndex()
{
    if (!Horizontal || _PageCount <= 0)
        return;
    const float position = HorizontalNormalizedPosition();
    const float pages = _SizeRatePerPage > 0.0f ? position / _SizeRatePerPage : 0.0f;
    const auto nearestPage = [this](float place) {
        return engine::Clamp(engine::RoundToInt(place), 0, _PageCount - 1);
    };
    int page = nearestPage(pages);
    // A drag that rounds back to its own page is judged again with a push in its direction. With 5
    // pages and a tendency of 0.4, dragging from page 1 to position 0.3 stands at 1.2 and counts
    // as 1.6, so page 2 is chosen.
    if (page == _CurrentPage && position != _DragStartPosition)
        page = nearestPage(pages + (position > _DragStartPosition ? PageChangeTendency : -PageChangeTendency));
    _CurrentPage = page;
}

Vec2 HorizontalSnapScrollRect::_GetSnapPosition() const
{
    Vec2 position = NormalizedPosition();
    if (Horizontal && _PageCount > 0)
        position.x = static_cast<float>(_CurrentPage) * _SizeRatePerPage;
    return position;
}

void HorizontalCycleSnapScrollRect::SetContentItems(const std::vector<Ref<engine::Node>>& items)
{
    for (const Ref<engine::Node>& copy : _OutsideConctentItems)
    {
        if (!copy)
            continue;
        copy->SetActive(false);
        copy->Destroy();
    }
    _OutsideConctentItems.clear();
    _ContentItems = items;

    const auto count = static_cast<int>(items.size());
    const int copies = count > 0 ? OutsidePageCount : 0;
    // Each copy goes in front of the one before, so the last pages are taken backwards. Pages A,
    // B, C with two copies a side become B C A B C A B. The remainder repeats pages when there are
    // fewer of them than copies.
    for (int i = 0; i < copies; ++i)
        _AddCopy(items[count - 1 - i % count])->SetAsFirstSibling();
    for (int i = 0; i < copies; ++i)
        _AddCopy(items[i % count]);

    // Set before ChangePosition, which adds the offset to page 0 to land on the first real page.
    _CyclePageOffset = copies;
    _InsideContentCount = count;
    _SetPage(count + 2 * copies);
    ChangePosition(0, true);
}

void HorizontalCycleSnapScrollRect::ChangePosition(int pageNumber, bool immediate)
{
    HorizontalSnapScrollRect::ChangePosition(pageNumber + _CyclePageOffset, immediate);
}

int HorizontalCycleSnapScrollRect::ShownPage() const
{
    return PageCount() > 0 ? (CurrentPage() + PageCount()) % PageCount() : 0;
}

void HorizontalCycleSnapScrollRect::TurnPage(int step)
{
    // A C++ remainder can be negative, hence the second round: with 5 pages, a result of -1
    // becomes 4.
    if (PageCount() > 0)
        ChangePosition(((CurrentPage() + step) % PageCount() + PageCount()) % PageCount(), false);
}

void HorizontalCycleSnapScrollRect::_UpdateIndex()
{
    HorizontalSnapScrollRect::_UpdateIndex();
    int jump = 0;
    // With 5 pages and 2 copies a side, the real pages are at 2 to 6. Place 1 copies the last page
    // and jumps to 6; place 7 copies the first and jumps to 2.
    if (_CurrentPage < _CyclePageOffset)
        jump = _InsideContentCount;
    else if (_CurrentPage >= _PageCount - _CyclePageOffset)
        jump = -_InsideContentCount;
    _CurrentPage += jump;
    // The view moves exactly as far as the page number, so the same picture stays in sight and the
    // easing goes on from there.
    SetHorizontalNormalizedPosition(HorizontalNormalizedPosition() + static_cast<float>(jump) * _SizeRatePerPage);
}

Ref<engine::Node> HorizontalCycleSnapScrollRect::_AddCopy(Ref<engine::Node> page)
{
    const Ref<engine::Node> copy = engine::Instantiate(page, page->Parent());
    // Copies are listed after the real pages whatever their place on screen, so the real ones keep
    // their indices.
    _ContentItems.push_back(copy);
    _OutsideConctentItems.push_back(copy);
    return copy;
}
