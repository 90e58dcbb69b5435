/*
 * Runs the item exchange: a list with tabs, filters and pages, a detail view with a count and its
 * materials, and the request itself. RequestStart resets the state and starts a coroutine that
 * fetches the list before the canvases open. Changing the tab or page, or confirming a filter,
 * rebuilds the rows through _UpdateChangeItemList. Tapping a row stores its id for the detail
 * view, whose count goes through a confirm dialog into the request. A successful exchange adjusts
 * the local amounts and sets _NeedUpdateUserData, which makes closing fetch the user data again.
 */
#include "ui/shop/exchange/ChangeItemMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/ShopRequests.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/shop/exchange/ChangeItemStatus.h"
#include "ui/shop/exchange/RequiredMaterialItemStatus.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataGachaShop.h"

REFLECT_ENUM(ChangeItemMenu::TabType, EVENT, NORMAL, VIP, ARENA);
REFLECT(ChangeItemMenu, HudManagerBase,
        FIELDS(ChangeItemBase, RequireMaterialBase, ListChangeItemRoot, ListChangeItemScrollRect, ListTabButtons,
               ListTabButtonsGray, ListPerPage, ListPage, ListPageMax, ListNoItemText, DetailRequireMaterialRoot,
               DetailRequireMaterialScrollRect, DetailChangeItem, DetailChangeCount, DetailUpButtonGray,
               DetailDownButtonGray, DetailChangeButtonGray, DetailChangeButton, FilterActiveColor, FilterPassiveColor,
               FilterButtons),
        METHODS(OnListPageChange, OnListClose, OnListFilter, OnFilterButton, OnFilterReset, OnFilterOk, OnFilterBack,
                OnTabEventButton, OnTabNormalButton, OnTabVipButton, OnTabArenaButton, OnDetailAddChangeItemCount,
                OnDetailChange, OnDetailBack));

namespace change_item_menu
{

constexpr const char* OutOfDateCode = "CHI001";
constexpr int OrbItemType = 1;

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void PlayCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}

Ref<Dialog> Dialogs()
{
    return CommonHudManager::Instance()->Dialog();
}

Ref<ConnectionWaiting> Spinner()
{
    return CommonHudManager::Instance()->ConnectionWaiting();
}

const MasterDataSystem& Master()
{
    return *MasterDataSystem::Instance();
}

MasterRows<MasterDataChangeItemRequireMaterialsRow> MaterialsByViewOrder(int changeItemId)
{
    auto materials = Master().GetChangeItemRequireMaterials(changeItemId);
    // The sort is stable, so materials with equal view_order keep their master data order.
    std::ranges::stable_sort(materials, {}, [](const auto& row) { return row->view_order; });
    return materials;
}

int ViewOrderOf(int changeItemId)
{
    const auto row = Master().ChangeItemChangeItemData().GetData(changeItemId);
    return row ? row->view_order : 0;
}

// An unknown item gives -1, which matches no tab, so an entry without a master row is left out of
// every list.
int TabOf(int changeItemId)
{
    const auto row = Master().ChangeItemChangeItemData().GetData(changeItemId);
    return row ? row->tab_category_type : -1;
}

} // namespace change_item_menu

void ChangeItemMenu::RequestStart(std::function<void()> on_open, std::function<void()> on_close)
{
    _NeedUpdateUserData = false;
    parts::SetAll("", ListPage, ListPageMax);
    _ListCurrentPage = 0;
    _OnListClose = nullptr;
    // Emptying _Rows before the nodes are destroyed keeps the member from holding rows that are
    // going away.
    for (const Ref<ChangeItemStatus>& row : std::exchange(_Rows, {}))
        row->GetNode()->Destroy();
    _Filter = {};
    _FilterBackup.reset();
    // Button colours do not follow _Filter by themselves, so each write to it needs this call.
    _RecolorFilters();
    _OnListOpen = std::move(on_open);
    _OnListClose = std::move(on_close);
    StartTask(_RequestStartSequence(), "_RequestStartSequence");
}

// The spinner covers the fetch, and the canvases are requested last, so the window opens with its
// rows already built.
engine::Task ChangeItemMenu::_RequestStartSequence()
{
    using namespace change_item_menu;
    Spinner()->RequestStart();
    UserDataSystem::Instance()->RequestUpdateChangeItemList();
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    // Must come before the list update, which keeps only entries of _SelectTabIndex.
    _TabSelect(TabType::EVENT);
    _UpdateChangeItemList();
    Spinner()->RequestEnd();
    if (_OnListOpen)
        _OnListOpen();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::LIST});
}

// Gives an item's index in _Filter: 1 for gold, 2 for equipment, 0 for orbs whose item has
// OrbItemType, and 3 for the rest, including unknown ids. The result has to be a valid index, as
// the list update reads _Filter with at().
int ChangeItemMenu::FilterCategoryOf(int changeItemId)
{
    const auto row = change_item_menu::Master().ChangeItemChangeItemData().GetData(changeItemId);
    if (!row)
        return 3;
    switch (row->MaterialType())
    {
    case MATERIAL_TYPE::EQUIPMENT: return 2;
    case MATERIAL_TYPE::GOLD: return 1;
    case MATERIAL_TYPE::ORB: {
        const auto item = change_item_menu::Master().ItemData().GetData(row->material_id);
        return item && item->item_type == change_item_menu::OrbItemType ? 0 : 3;
    }
    default: return 3;
    }
}

// Builds the current page from scratch: filter, tab, page limits, sort, then new rows. It changes
// neither the tab nor the filters, so callers set those first.
void ChangeItemMenu::_UpdateChangeItemList()
{
    using namespace change_item_menu;
    std::vector<Shared<UserDataChangeItem>> entries = UserDataSystem::Instance()->FindChangeItemsValidRemainCount();
    // With no filter on, everything passes. With several on, an entry stays if its category is any
    // one of them.
    if (std::ranges::find(_Filter, true) != _Filter.end())
        std::erase_if(entries, [this](const auto& entry) {
            return !_Filter.at(static_cast<size_t>(FilterCategoryOf(entry->change_item_id)));
        });
    std::erase_if(entries, [this](const auto& entry) { return TabOf(entry->change_item_id) != _SelectTabIndex; });

    // A ListPerPage of 0 would otherwise divide by zero below.
    const int perPage = std::max(ListPerPage, 1);
    // The last page's index, counted from 0. With 10 per page, 20 entries give 19 / 10 = 1 and 21
    // give 2; an empty list gives -1 / 10, which truncates to 0.
    _ListMaxPage = (static_cast<int>(entries.size()) - 1) / perPage;
    // The list may have shrunk since the last build, through a filter or a used-up item, so the
    // page is pulled back to the last one.
    _ListCurrentPage = std::min(_ListCurrentPage, _ListMaxPage);

    for (const Ref<ChangeItemStatus>& row : std::exchange(_Rows, {}))
        row->GetNode()->Destroy();
    std::ranges::stable_sort(entries, {}, [](const auto& entry) { return ViewOrderOf(entry->change_item_id); });
    // The callback runs later, on a tap, so it holds a Ref and tests it before use.
    const Ref<ChangeItemMenu> self = this;
    for (int i = 0; i < perPage; ++i)
    {
        // With 10 per page, page 2 starts at index 20. The last page stops early when the entries
        // run out.
        const size_t index = static_cast<size_t>(_ListCurrentPage * perPage + i);
        if (index >= entries.size())
            break;
        const Ref<ChangeItemStatus> row = engine::Instantiate(ChangeItemBase, ListChangeItemRoot);
        row->GetNode()->SetActive(true);
        row->SetChangeItem(entries[index], [self](int id, Ref<ChangeItemStatus> status) {
            if (self)
                self->_OnChangeItemDetail(id, status);
        });
        _Rows.push_back(row);
    }
    parts::Show(ListNoItemText, entries.empty());
    // Pages count from 0 inside and from 1 on screen.
    parts::SetNumber(ListPage, _ListCurrentPage + 1);
    parts::SetNumber(ListPageMax, _ListMaxPage + 1);
    if (ListChangeItemScrollRect)
        ListChangeItemScrollRect->SetVerticalNormalizedPosition(1.0f);
}

// Stops at the shorter of the two lists, so there may be fewer buttons than filters.
void ChangeItemMenu::_RecolorFilters()
{
    for (size_t i = 0; i < FilterButtons.size() && i < _Filter.size(); ++i)
        FilterButtons[i]->Color = _Filter[i] ? FilterActiveColor : FilterPassiveColor;
}

// The tab's enum value is the index into both button lists and is also compared with
// tab_category_type, so the order of TabType must agree with the scene and the master data.
// Filters are dropped with the old tab. The rows are not rebuilt here; callers do that next.
void ChangeItemMenu::_TabSelect(TabType tab)
{
    const auto selected = static_cast<size_t>(tab);
    for (size_t i = 0; i < ListTabButtons.size(); ++i)
        ListTabButtons[i]->SetActive(i == selected);
    for (size_t i = 0; i < ListTabButtonsGray.size(); ++i)
        ListTabButtonsGray[i]->SetActive(i != selected);
    _SelectTabIndex = static_cast<int>(tab);
    _Filter = {};
    _RecolorFilters();
}

void ChangeItemMenu::_OnTab(TabType tab)
{
    change_item_menu::PlayDecide();
    _TabSelect(tab);
    _UpdateChangeItemList();
}

// Paging wraps round: with a last page of 4, +1 from 4 goes to 0 and -1 from 0 goes to 4. With a
// single page the result equals the current page and nothing is rebuilt.
void ChangeItemMenu::OnListPageChange(int change)
{
    AudioSystem::Instance()->Play("system_swipe");
    int page = _ListCurrentPage + change;
    if (page < 0)
        page = _ListMaxPage;
    else if (page > _ListMaxPage)
        page = 0;
    if (page == _ListCurrentPage)
        return;
    _ListCurrentPage = page;
    _UpdateChangeItemList();
}

void ChangeItemMenu::OnListClose()
{
    change_item_menu::PlayCancel();
    StartTask(_CloseSequence(), "_CloseSequence");
}

// Fetches the user data only after an exchange, because the amounts were then changed locally. The
// close callback waits for that fetch, so its owner runs after the update has ended.
engine::Task ChangeItemMenu::_CloseSequence()
{
    using namespace change_item_menu;
    if (_NeedUpdateUserData)
    {
        Spinner()->RequestStart();
        UserDataSystem::Instance()->RequestUpdateUserData();
        co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
        Spinner()->RequestEnd();
    }
    if (_OnListClose)
        _OnListClose();
    RequestEnd();
}

void ChangeItemMenu::OnListFilter()
{
    change_item_menu::PlayDecide();
    // Lets OnFilterBack undo whatever is toggled while the filter window is open.
    _FilterBackup = _Filter;
    _RequestStart({CanvasType::FILTER, CanvasType::FILTER_BG});
}

// Changes only the flag and the colours; the list stays as it was until OnFilterOk.
void ChangeItemMenu::OnFilterButton(int index)
{
    change_item_menu::PlayDecide();
    if (index < 0 || index >= FILTER_COUNT)
        return;
    _Filter.at(static_cast<size_t>(index)) = !_Filter.at(static_cast<size_t>(index));
    _RecolorFilters();
}

// Leaves the backup alone, so Back still restores the filters from before the window opened.
void ChangeItemMenu::OnFilterReset()
{
    change_item_menu::PlayDecide();
    _Filter = {};
    _RecolorFilters();
}

void ChangeItemMenu::OnFilterOk()
{
    change_item_menu::PlayDecide();
    // A page number from the old selection means nothing in the new one, so the list starts again
    // at its first page.
    _ListCurrentPage = 0;
    _UpdateChangeItemList();
    _RequestEnd({CanvasType::FILTER, CanvasType::FILTER_BG});
}

void ChangeItemMenu::OnFilterBack()
{
    change_item_menu::PlayCancel();
    // Taking the backup out means a second call cannot restore it again. The list needs no
    // rebuild, since it was built with these same filters.
    if (_FilterBackup)
        _Filter = *std::exchange(_FilterBackup, std::nullopt);
    _RecolorFilters();
    _RequestEnd({CanvasType::FILTER, CanvasType::FILTER_BG});
}

// Confirming the dialog closes the whole exchange through _CloseSequence, not just the detail
// view.
void ChangeItemMenu::_ShowOutOfDate()
{
    const Ref<ChangeItemMenu> self = this;
    change_item_menu::Dialogs()->RequestStart(
        "期間外のため交換できません。\n\n交換所を終了します。", "はい", "", false,
        [self] {
            if (self)
                self->StartTask(self->_CloseSequence(), "_CloseSequence");
        },
        nullptr, "エラー");
}

void ChangeItemMenu::_OnChangeItemDetail(int change_item_id, Ref<ChangeItemStatus> change_item)
{
    change_item_menu::PlayDecide();
    // Kept so that an exchange can update the remaining count in the tapped row without rebuilding
    // the list.
    _DetailChangeItemListStatus = change_item;
    const Shared<UserDataChangeItem> entry = UserDataSystem::Instance()->GetChangeItemById(change_item_id);
    // The entry is looked up afresh and may have gone since the row was built.
    if (!entry)
    {
        _ShowOutOfDate();
        return;
    }
    _DetailChangeItemId = change_item_id;
    DetailChangeItem->SetChangeItem(entry, nullptr);
    _DetailChangeCount = 1;
    parts::SetNumber(DetailChangeCount, _DetailChangeCount);
    _UpdateDetailButtons(change_item_id, 1, entry->HasRemainCount());
    _UpdateRequireMaterialList(change_item_id, 1);
    _RequestEnd(CanvasType::LIST);
    _RequestStart(CanvasType::DETAIL);
}

// Requires count times the unit amount of each item, orb and gold material. Other types are not
// checked here, so they never block an exchange. An item without materials passes.
bool ChangeItemMenu::_IsEnoughRequireMaterial(int change_item_id, int count)
{
    for (const auto& material : change_item_menu::Master().GetChangeItemRequireMaterials(change_item_id))
    {
        const MATERIAL_TYPE type = material->MaterialType();
        if (type != MATERIAL_TYPE::ITEM && type != MATERIAL_TYPE::ORB && type != MATERIAL_TYPE::GOLD)
            continue;
        // Widened before multiplying, as the product can exceed an int: 1000 times 3,000,000 is
        // 3,000,000,000.
        if (RequiredMaterialItemStatus::OwnedCount(*material) < static_cast<int64_t>(count) * material->count)
            return false;
    }
    return true;
}

// Sets the buttons for a count of 1, which both callers pass. That is why the down button is
// always gray here, and why one flag can decide both the exchange button and the up button.
void ChangeItemMenu::_UpdateDetailButtons(int change_item_id, int change_count, bool has_remain_count)
{
    const bool canChange = has_remain_count && _IsEnoughRequireMaterial(change_item_id, change_count);
    parts::Show(DetailChangeButton, canChange);
    parts::Show(DetailChangeButtonGray, !canChange);
    parts::Show(DetailUpButtonGray, !canChange);
    parts::Show(DetailDownButtonGray, true);
}

// Replaces all lines, so owned amounts are read anew. A mere change of count goes through
// UpdateRequireMaterialChangeCount on the existing lines.
void ChangeItemMenu::_UpdateRequireMaterialList(int change_item_id, int change_count)
{
    for (const Ref<RequiredMaterialItemStatus>& line : std::exchange(_DetailRequireMaterialStatuses, {}))
        line->GetNode()->Destroy();
    for (const auto& material : change_item_menu::MaterialsByViewOrder(change_item_id))
    {
        const Ref<RequiredMaterialItemStatus> line =
            engine::Instantiate(RequireMaterialBase, DetailRequireMaterialRoot);
        line->GetNode()->SetActive(true);
        line->SetChangeItemRequireMaterial(material, change_count);
        _DetailRequireMaterialStatuses.push_back(line);
    }
    if (DetailRequireMaterialScrollRect)
        DetailRequireMaterialScrollRect->SetVerticalNormalizedPosition(1.0f);
}

void ChangeItemMenu::_ShowCountLimit(const std::string& message, const std::string& title)
{
    change_item_menu::PlayDecide();
    change_item_menu::Dialogs()->RequestStart(message, "はい", "", false, nullptr, nullptr, title);
}

// Accepts a step only after every limit has passed: at least 1, the remaining exchanges, the cap
// for one request, then the materials. A refused step leaves the count and its display unchanged.
void ChangeItemMenu::OnDetailAddChangeItemCount(int number)
{
    using namespace change_item_menu;
    const Shared<UserDataChangeItem> entry = UserDataSystem::Instance()->GetChangeItemById(_DetailChangeItemId);
    if (!entry)
        return;
    const int count = _DetailChangeCount + number;
    if (count < 1)
        return;
    // While a dialog is up, a step over a limit is refused without opening another.
    const bool isDialogShown = Dialogs()->IsBusy();
    // For unlimited items remain_count is no bound, so only the cap and the materials apply.
    if (!entry->is_number_of_times_no_limit && count > entry->remain_count)
    {
        if (!isDialogShown)
            _ShowCountLimit("交換可能回数を超えて\n設定することはできません。", "交換回数制限");
        return;
    }
    if (count > CHANGE_COUNT_UPPER_LIMIT)
    {
        if (!isDialogShown)
            _ShowCountLimit(engine::FormatText("一度に交換可能な数は{0}までです。", CHANGE_COUNT_UPPER_LIMIT),
                            "交換回数制限");
        return;
    }
    if (!_IsEnoughRequireMaterial(_DetailChangeItemId, count))
    {
        if (!isDialogShown)
            _ShowCountLimit("所持数が足りないアイテムがあります。", "所持数不足");
        return;
    }
    PlayDecide();
    _DetailChangeCount = count;
    parts::SetNumber(DetailChangeCount, count);
    // Down turns gray at 1, the lowest count.
    parts::Show(DetailDownButtonGray, count < 2);
    for (const Ref<RequiredMaterialItemStatus>& line : _DetailRequireMaterialStatuses)
        line->UpdateRequireMaterialChangeCount(count);
}

void ChangeItemMenu::OnDetailChange()
{
    using namespace change_item_menu;
    PlayDecide();
    const Shared<UserDataChangeItem> entry = UserDataSystem::Instance()->GetChangeItemById(_DetailChangeItemId);
    if (!entry)
    {
        _ShowOutOfDate();
        return;
    }
    if (!entry->HasRemainCount())
    {
        Dialogs()->RequestStart("このアイテムは\nこれ以上交換を行うことができません。", "はい", "いいえ", true, nullptr,
                                nullptr, "交換回数上限");
        return;
    }
    // The id, count and remaining number are copied into the callback, so the request uses what
    // was on screen when the question was asked.
    const Ref<ChangeItemMenu> self = this;
    const int id = _DetailChangeItemId;
    const bool isUnlimited = entry->is_number_of_times_no_limit;
    const int before = entry->remain_count;
    const int count = _DetailChangeCount;
    Dialogs()->RequestStart(
        "アイテムを消費して\n選択したアイテムと交換しますか？", "はい", "いいえ", true,
        [self, id, isUnlimited, before, count] {
            if (self)
                self->StartTask(self->_OnDetailChangeSequence(id, isUnlimited, before, count),
                                "_OnDetailChangeSequence");
        },
        nullptr, "交換確認");
}

// Sends the exchange, waits for its result, then brings the list, the owned amounts and the detail
// view into line. Until the request succeeds nothing local is changed, so the error path has
// nothing to undo.
engine::Task ChangeItemMenu::_OnDetailChangeSequence(int change_item_id, bool is_no_number_of_times_limited,
                                                     int before_remain_count, int change_count)
{
    using namespace change_item_menu;
    Spinner()->RequestStart();
    const auto request = PacketSystem::Instance()->CreatePacket<PacketObjectChangeItemChange>();
    request->SendData->change_item_id = change_item_id;
    request->SendData->time = change_count;
    request->Send();
    while (!request->IsSuccess && !request->IsProcessError)
    {
        // A failed send is repeated with the same packet. The loop ends only on success or on a
        // process error, which is not retried.
        if (request->IsFailed)
            request->Send();
        // Yields each round; without it the loop would block the frame and the request flags could
        // not change.
        co_await engine::NextFrame();
    }
    if (request->IsProcessError)
    {
        Spinner()->RequestEnd();
        if (request->ErrorCode == OutOfDateCode)
            _ShowOutOfDate();
        else
            Dialogs()->RequestStart("不明なエラーが発生しました。", "はい", "", false, nullptr, nullptr, "エラー");
        // Set on both ways out, after the last read of the packet.
        request->IsUsed = true;
        co_return;
    }

    UserDataSystem::Instance()->RequestUpdateChangeItemList();
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    for (const auto& material : Master().GetChangeItemRequireMaterials(change_item_id))
    {
        // Negative because the amounts are added to what the user owns: 3 per exchange times 4
        // gives -12. The types handled below are the ones _IsEnoughRequireMaterial checks.
        const int spent = -(material->count * change_count);
        switch (material->MaterialType())
        {
        case MATERIAL_TYPE::ITEM:
        case MATERIAL_TYPE::ORB: user->AddItemCount(material->material_type, material->material_id, spent); break;
        case MATERIAL_TYPE::GOLD: user->AddGold(spent); break;
        default: break;
        }
    }

    _NeedUpdateUserData = true;
    const int remaining = before_remain_count - change_count;
    // Using up the last exchanges can remove the entry from the list, so the rows are rebuilt.
    // Otherwise the tapped row is updated in place: with 5 left, exchanging 2 writes 3, while
    // exchanging 5 rebuilds.
    if (change_count == before_remain_count)
        _UpdateChangeItemList();
    else if (_DetailChangeItemListStatus)
        _DetailChangeItemListStatus->UpdateChangeItemRemainCount(remaining);
    DetailChangeItem->UpdateChangeItemRemainCount(remaining);

    // The owned amounts have just dropped, so the lines are rebuilt, for the count of 1 that the
    // view returns to.
    _UpdateRequireMaterialList(change_item_id, 1);
    _DetailChangeCount = 1;
    parts::SetNumber(DetailChangeCount, 1);
    // Unlimited items stay exchangeable whatever the remaining number; others need at least one
    // left. The materials are checked again against the reduced amounts.
    _UpdateDetailButtons(change_item_id, 1, is_no_number_of_times_limited || remaining > 0);
    Spinner()->RequestEnd();
    Dialogs()->RequestStart("アイテムはプレゼントボックスへ送られます。", "はい", "", false, nullptr, nullptr, "完了");
    request->IsUsed = true;
}

// Shows the list without rebuilding it, because a successful exchange has already updated its
// rows.
void ChangeItemMenu::OnDetailBack()
{
    change_item_menu::PlayCancel();
    _RequestEnd(CanvasType::DETAIL);
    _RequestStart(CanvasType::LIST);
}
