#pragma once

#include "core/Core.h"
#include "engine/ui/ScrollView.h"

#include <vector>

/// A row of equally wide pages that glides to a whole page when the finger lets go.
class HorizontalSnapScrollRect : public engine::ScrollView
{
public:
    /// When not 0, the content is sized to this width for each page.
    float PageSize = 0.0f;
    float SnapSpeed = 10.0f;
    /// The bias, in pages, towards the direction of a drag that stopped short of half a page.
    float PageChangeTendency = 0.4f;
    /// The normalized distance at which a glide ends.
    float SnapRange = 0.002f;

    virtual int CurrentPage() const { return _CurrentPage; }
    virtual int PageCount() const { return _PageCount; }
    virtual void SetContentItems(const std::vector<Ref<engine::Node>>& items);
    template <class Page>
    void SetContentItems(const std::vector<Ref<Page>>& pages)
    {
        std::vector<Ref<engine::Node>> items;
        for (const Ref<Page>& page : pages)
            items.push_back(page->GetNode());
        SetContentItems(items);
    }
    virtual void ChangePosition(int pageNumber, bool immediate);
    /// Moves to the last page when the current one is gone.
    /// Not called yet: a snapping list that is moved by code would call this.
    virtual void ValidatePosition(bool immediate);

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

protected:
    void OnFrame() override;
    virtual void _SetPage(int pageCount);
    virtual void _UpdateIndex();
    Vec2 _GetSnapPosition() const;

    std::vector<Ref<engine::Node>> _ContentItems;
    int _CurrentPage = 0;
    int _PageCount = 0;
    float _SizeRatePerPage = 0.0f;

private:
    Vec2 _TargetPosition;
    bool _IsDragging = false;
    float _DragStartPosition = 0.0f;
    bool _IsMoving = false;
};

/// The same without ends: copies of the last pages stand before the first, and landing on one jumps to its original.
class HorizontalCycleSnapScrollRect : public HorizontalSnapScrollRect
{
public:
    /// Copies on each side.
    int OutsidePageCount = 1;

    int CurrentPage() const override { return _CurrentPage - _CyclePageOffset; }
    int PageCount() const override { return _PageCount - static_cast<int>(_OutsideConctentItems.size()); }
    using HorizontalSnapScrollRect::SetContentItems;
    void SetContentItems(const std::vector<Ref<engine::Node>>& items) override;
    void ChangePosition(int pageNumber, bool immediate) override;
    /// The page shown, counted among the pages: while a drag wraps round the view stands on a copy of one.
    int ShownPage() const;
    /// Glides the given number of pages on, round the ends.
    void TurnPage(int step);

protected:
    void _UpdateIndex() override;

private:
    Ref<engine::Node> _AddCopy(Ref<engine::Node> page);

    int _CyclePageOffset = 0;
    int _InsideContentCount = 0;
    std::vector<Ref<engine::Node>> _OutsideConctentItems;
};
