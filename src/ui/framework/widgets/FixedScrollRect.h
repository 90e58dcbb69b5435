#pragma once

#include "ui/framework/widgets/InfiniteScroll.h"

#include "engine/ui/ScrollView.h"

/// A ring of pages, one cell of a recycling list each, that any drag turns by exactly one page.
class FixedScrollRect : public engine::ScrollView
{
public:
    bool isDrag = false;
    /// Raised with the page's number and node when another page has come to rest in view.
    InfiniteScroll::OnItemPositionChange onChangeItem;

    void InitScroll(int itemCount) { _List()->InitScroll(itemCount); }
    void ChangePage(int pageNo);
    void GotoPrev() { _SlideBy(_List()->ItemScale()); }
    void GotoNext() { _SlideBy(-_List()->ItemScale()); }

    int CurrentItemNo();
    Ref<engine::Node> CurrentItem();
    const std::vector<Ref<engine::Node>>& ItemList() { return _List()->ItemList(); }
    /// Both along the list's axis, falling towards later pages.
    float AxisVelocity() { return _IsVertical() ? -Velocity.y : Velocity.x; }
    float AnchoredPosition() { return _List()->AnchoredPosition(); }
    void SetAnchoredPosition(float position) { _List()->SetPreAnchoredPosition(_IsVertical() ? -position : position); }

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// The rate, per second, of sliding and settling.
    static constexpr float POWER = 10.0f;

    Ref<InfiniteScroll> _List();
    bool _IsVertical() { return _List()->direction == InfiniteScroll::Direction::Vertical; }
    void _SlideBy(float distance);
    void _Approach(float position);
    void _ReportPage();

    bool _isForceSlide = false;
    float _nextAnchoredPosition = 0.0f;
    bool _defaultHorizontal = false;
    bool _defaultVertical = false;
    int _nowPositionId = 0;
    float _preAnchoredPosition = 0.0f;
    Ref<InfiniteScroll> _infinityScroll;
};
