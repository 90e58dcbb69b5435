/*
 * Pages through an InfiniteScroll list by easing the content towards whole multiples of the item
 * length. Drags set a target beside the last resting place, and OnFrame moves towards it once the
 * finger is up. _ReportPage raises onChangeItem whenever the rounded position changes.
 */
#include "ui/framework/widgets/FixedScrollRect.h"

#include <cmath>

REFLECT(FixedScrollRect, engine::ScrollView, FIELDS(onChangeItem), METHODS(GotoPrev, GotoNext));

namespace fixed_scroll_rect
{
constexpr int MinPagesToTurn = 2;
constexpr float MinDrag = 0.002f;
constexpr float MaxSettlingSpeed = 200.0f;
} // namespace fixed_scroll_rect

void FixedScrollRect::ChangePage(int pageNo)
{
    // Page n rests at minus n item lengths, so forward is negative.
    SetAnchoredPosition(-static_cast<float>(pageNo) * _List()->ItemScale());
    _ReportPage();
}

int FixedScrollRect::CurrentItemNo()
{
    const int count = _List()->ItemCount();
    // _nowPositionId has no sign, so the position supplies the direction. With 5 items, 2 steps
    // backward give -2 and then item 3; 7 steps forward give item 2.
    const int turns = AnchoredPosition() > 0.0f ? -_nowPositionId : _nowPositionId;
    return count > 0 ? (turns % count + count) % count : 0;
}

Ref<engine::Node> FixedScrollRect::CurrentItem()
{
    const int page = CurrentItemNo();
    return page < std::ssize(ItemList()) ? ItemList()[page] : nullptr;
}

void FixedScrollRect::OnBeginDrag(const engine::PointerEvent& event)
{
    ScrollView::OnBeginDrag(event);
    isDrag = true;
}

void FixedScrollRect::OnEndDrag(const engine::PointerEvent& event)
{
    ScrollView::OnEndDrag(event);
    isDrag = false;
}

void FixedScrollRect::OnFirstFrame()
{
    // Saved before OnFrame first overwrites the axes, so that scrolling can come back when the
    // list grows to two items.
    _defaultHorizontal = Horizontal;
    _defaultVertical = Vertical;
}

void FixedScrollRect::OnFrame()
{
    using namespace fixed_scroll_rect;
    const bool canTurn = _List()->ItemCount() >= MinPagesToTurn;
    Horizontal = canTurn && _defaultHorizontal;
    Vertical = canTurn && _defaultVertical;

    if (isDrag)
    {
        // Measured from the last resting place, which stays fixed during a drag because of the
        // return below.
        const float dragged = AnchoredPosition() - _preAnchoredPosition;
        if (std::abs(dragged) > MinDrag)
            dragged > 0.0f ? GotoPrev() : GotoNext();
        return;
    }
    const float pageLength = _List()->ItemScale();
    if (_isForceSlide)
    {
        _Approach(_nextAnchoredPosition);
        // Within a third of a page, rounding to the nearest page already picks the target, so the
        // settling below can finish the slide.
        _isForceSlide = std::abs(_nextAnchoredPosition - AnchoredPosition()) >= pageLength / 3.0f;
    }
    // Content that is still gliding fast is left alone until it slows down.
    if (std::abs(AxisVelocity()) > MaxSettlingSpeed)
        return;
    _Approach(std::round(AnchoredPosition() / pageLength) * pageLength);
    _ReportPage();
    _preAnchoredPosition = AnchoredPosition();
}

Ref<InfiniteScroll> FixedScrollRect::_List()
{
    // Looked up on first use, so ChangePage also works before the first frame.
    if (!_infinityScroll)
        _infinityScroll = GetComponentInChildren<InfiniteScroll>(true);
    return _infinityScroll;
}

void FixedScrollRect::_SlideBy(float distance)
{
    if (_List()->ItemCount() < fixed_scroll_rect::MinPagesToTurn)
        return;
    // Just stores the target; OnFrame does the moving.
    _nextAnchoredPosition = AnchoredPosition() + distance;
    _isForceSlide = true;
}

void FixedScrollRect::_Approach(float position)
{
    SetAnchoredPosition(engine::Lerp(AnchoredPosition(), position, engine::Time::Delta() * POWER));
}

void FixedScrollRect::_ReportPage()
{
    const int positionId = engine::RoundToInt(std::abs(AnchoredPosition()) / _List()->ItemScale());
    if (positionId == _nowPositionId)
        return;
    // Must be stored before the event is raised, because CurrentItemNo computes the page from it.
    _nowPositionId = positionId;
    onChangeItem.Raise(CurrentItemNo(), CurrentItem());
}
