/*
 * Holds the state and the handlers of a paged exchange list, a detail view for one offer and a
 * filter. The four tab handlers all lead to _OnTab, and the list's rows are kept in _Rows. A row
 * reports a press with its id and itself, which is the form that _OnChangeItemDetail takes. The
 * chosen offer and count are kept in _DetailChangeItemId and _DetailChangeCount, and the exchange
 * itself is declared as a task. Callers come in through RequestStart with two callbacks and read
 * the page, count and filter through const accessors.
 */
#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>
#include <optional>

class ChangeItemStatus;
class RequiredMaterialItemStatus;
class UserDataChangeItem;

/// The item exchange: the offers that the server makes now, by tab and by kind of reward, each of which gives one
/// reward for materials, a limited or an unlimited number of times. Rewards go to the present box.
class ChangeItemMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        LIST,
        DETAIL,
        FILTER_BG,
        FILTER,
    };

    enum class TabType
    {
        EVENT,
        NORMAL,
        VIP,
        ARENA,
    };

    // Sizes _Filter and _FilterBackup, whose valid indices are then 0 to 3, the same range as the
    // categories of FilterCategoryOf. FilterButtons is a vector and does not follow this number,
    // so a new category means a change there as well.
    static constexpr int FILTER_COUNT = 4;
    static constexpr int CHANGE_COUNT_UPPER_LIMIT = 99;

    Ref<ChangeItemStatus> ChangeItemBase;
    Ref<RequiredMaterialItemStatus> RequireMaterialBase;
    Ref<engine::Node> ListChangeItemRoot;
    Ref<engine::ScrollView> ListChangeItemScrollRect;
    std::vector<Ref<engine::Node>> ListTabButtons;
    std::vector<Ref<engine::Node>> ListTabButtonsGray;
    int ListPerPage = 5;
    Ref<engine::Text> ListPage;
    Ref<engine::Text> ListPageMax;
    Ref<engine::Node> ListNoItemText;
    Ref<engine::Node> DetailRequireMaterialRoot;
    Ref<engine::ScrollView> DetailRequireMaterialScrollRect;
    Ref<ChangeItemStatus> DetailChangeItem;
    Ref<engine::Text> DetailChangeCount;
    Ref<engine::Node> DetailUpButtonGray;
    Ref<engine::Node> DetailDownButtonGray;
    Ref<engine::Node> DetailChangeButtonGray;
    Ref<engine::Node> DetailChangeButton;
    engine::Color FilterActiveColor = engine::Color::White;
    engine::Color FilterPassiveColor{0.42f, 0.45f, 0.57f, 1.0f};
    std::vector<Ref<engine::Image>> FilterButtons;

    // FILTER is the last value of CanvasType; look at this argument again when a canvas is added
    // after it.
    ChangeItemMenu() : HudManagerBase(CanvasType::FILTER) {}

    void RequestStart(std::function<void()> on_open, std::function<void()> on_close);
    void RequestEnd() { _RequestEndAllCanvases(); }

    void OnListPageChange(int change);
    void OnListClose();
    void OnListFilter();
    void OnFilterButton(int index);
    void OnFilterReset();
    void OnFilterOk();
    void OnFilterBack();
    void OnTabEventButton() { _OnTab(TabType::EVENT); }
    void OnTabNormalButton() { _OnTab(TabType::NORMAL); }
    void OnTabVipButton() { _OnTab(TabType::VIP); }
    void OnTabArenaButton() { _OnTab(TabType::ARENA); }
    void OnDetailAddChangeItemCount(int number);
    void OnDetailChange();
    void OnDetailBack();

    /// The filter category of an offer by its reward: 0 orbs, 1 gold, 2 equipment, 3 the rest.
    static int FilterCategoryOf(int changeItemId);
    /// Whether the player holds the materials for `count` exchanges.
    static bool _IsEnoughRequireMaterial(int change_item_id, int count);

    // Refers to the live vector, so a caller that keeps the result sees later changes to the list
    // and must not outlive the menu.
    const std::vector<Ref<ChangeItemStatus>>& Rows() const { return _Rows; }
    int DetailCount() const { return _DetailChangeCount; }
    int CurrentPage() const { return _ListCurrentPage; }
    const std::array<bool, FILTER_COUNT>& Filter() const { return _Filter; }

private:
    engine::Task _RequestStartSequence();
    // Takes its numbers by value, so a running sequence keeps the offer and count it began with
    // even if the detail's fields change meanwhile.
    engine::Task _OnDetailChangeSequence(int change_item_id, bool is_no_number_of_times_limited,
                                         int before_remain_count, int change_count);
    engine::Task _CloseSequence();
    void _OnTab(TabType tab);
    void _TabSelect(TabType tab);
    void _UpdateChangeItemList();
    void _RecolorFilters();
    void _OnChangeItemDetail(int change_item_id, Ref<ChangeItemStatus> change_item);
    void _UpdateDetailButtons(int change_item_id, int change_count, bool has_remain_count);
    void _UpdateRequireMaterialList(int change_item_id, int change_count);
    void _ShowOutOfDate();
    void _ShowCountLimit(const std::string& message, const std::string& title);

    bool _NeedUpdateUserData = false;
    int _ListCurrentPage = 0;
    int _ListMaxPage = 0;
    std::function<void()> _OnListOpen;
    std::function<void()> _OnListClose;
    int _DetailChangeItemId = 0;
    int _DetailChangeCount = 1;
    Ref<ChangeItemStatus> _DetailChangeItemListStatus;
    std::vector<Ref<RequiredMaterialItemStatus>> _DetailRequireMaterialStatuses;
    std::array<bool, FILTER_COUNT> _Filter{};
    // Being optional, it can tell "nothing saved" from a saved filter with all four switches off.
    std::optional<std::array<bool, FILTER_COUNT>> _FilterBackup;
    int _SelectTabIndex = 0;
    std::vector<Ref<ChangeItemStatus>> _Rows;
};
