/*
 * Fills and switches the four pages of an inventory screen. RequestStart opens on the equipment
 * page, whose list is built by a task once the page is active; the other three pages are filled
 * from the item master table and the owned counts just before they are turned to. _EquipmentId is
 * the selection that the list and the card share, and _UpdateEquipment brings the card into line
 * with it. Sorting hides the equipment page and rebuilds its list on return.
 */
#include "ui/character/items/ItemMenu.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/cards/ItemStatus.h"
#include "ui/character/equipment/EquipmentList.h"
#include "ui/character/equipment/EquipmentStatusMenu.h"
#include "ui/character/sort/EquipmentSortMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistNewInfo.h"

#include <regex>

// The three scroll views are declared optional, which is why ScrollToTop tests its argument.
REFLECT(ItemMenu, HudManagerBase,
        FIELDS(EquipmentEquipmentStatus, EquipmentCount, EquipmentScrollRect, NoEquipmentText, NoSortedEquipmentText,
               SecretNoteContentRow, SecretNoteItemContent, NoSecretNoteText, MaterialContentRow,
               MultipleItemContentRow, MaterialesContent, ValuableContentRow, ValuablesContent, NoValuableText,
               sortword, sortup),
        OPTIONAL_FIELDS(ScrollrectMaterial, ScrollrectSecretNote, ScrollrectValuables),
        METHODS(OnBack, OnEquipment, OnMaterial, OnSecretNote, OnValuables, OnOpenEquipmentSortWindow,
                OnCloseItemWindow));

namespace item_menu
{

using Type = ItemMenu::CanvasType;
using Items = std::vector<Shared<MasterDataItemRow>>;
// The pages that replace one another. USE_ITEM_WINDOW is left out, so _SwitchPage does not touch
// it.
constexpr std::array ListPages{Type::LIST_EQUIPMENT, Type::LIST_MATERIAL, Type::LIST_SECRETNOTE, Type::VALUABLES};

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

/// The shown items of the master table that pass the test, in their display order.
template <class Test>
Items Candidates(Test isCandidate)
{
    Items candidates;
    for (const auto& row : MasterDataSystem::Instance()->ItemData().LDatas)
    {
        if (row && !row->forcibly_hide && isCandidate(static_cast<ITEM_TYPE>(row->item_type)))
            candidates.push_back(row);
    }
    // Stable, so items with equal reference numbers keep their table order. The order also decides
    // which member comes first in a group and so lends it its title and is_show.
    std::ranges::stable_sort(candidates, {}, &MasterDataItemRow::reference_number);
    return candidates;
}

/// A group's title: the part of its first member's name that the pattern matches, or nothing.
std::string GroupTitle(const std::string& name, const std::regex& pattern)
{
    // The search is greedy and drops what follows the match: "火のオーブ(大)" gives "火のオーブ". A name
    // without the pattern gives an empty title.
    std::smatch match;
    return std::regex_search(name, match, pattern) ? match.str() : std::string();
}

const std::regex& OrbGroupPattern()
{
    // Static, so the expression is compiled on the first call and reused for each group after
    // that.
    static const std::regex pattern(".+のオーブ", std::regex::icase);
    return pattern;
}

const std::regex& SecretNoteGroupPattern()
{
    static const std::regex pattern(".+の書", std::regex::icase);
    return pattern;
}

int OwnedCount(int id)
{
    return UserDataSystem::Instance()->GetUserData()->GetItemCount(id);
}

void ClearRows(const Ref<engine::Node>& content)
{
    // Loops over a copy, because destroying rows may change the child list being walked. Every
    // child goes, so a row original must not be kept under the content node.
    for (const Ref<engine::Node>& row : std::vector(content->Children()))
        row->Destroy();
}

Ref<ItemStatus> AddRow(const Ref<ItemStatus>& original, const Ref<engine::Node>& content)
{
    const Ref<ItemStatus> row = engine::Instantiate(original, content);
    // Placed last so that rows stand in the order they were added; the copy is activated in case
    // its original is kept inactive.
    row->GetNode()->SetAsLastSibling();
    row->GetNode()->SetActive(true);
    return row;
}

void ScrollToTop(const Ref<engine::ScrollView>& view)
{
    // A normalized position of 1 is the top and 0 the bottom.
    if (view)
        view->SetVerticalNormalizedPosition(1.0f);
}

} // namespace item_menu

void ItemMenu::RequestStart()
{
    _Setup();
    _RequestStartAndEnd(
        {CanvasType::ROOT, CanvasType::BG, CanvasType::LIST, CanvasType::LIST_EQUIPMENT},
        {CanvasType::LIST_SECRETNOTE, CanvasType::LIST_MATERIAL, CanvasType::USE_ITEM_WINDOW, CanvasType::VALUABLES});
    // Only starts the build; the list appears after the page has become active.
    StartTask(InstanceEquipmentList());
}

void ItemMenu::RequestEnd()
{
    // Still null if the menu was never started, since _Setup is what finds the list.
    if (_EquipmentScrollList)
        _EquipmentScrollList->StopInstanceEquipmentCoroutine();
    // The list pages are not ended one by one here; the next RequestStart opens the equipment page
    // and ends the others.
    _RequestEnd({CanvasType::ROOT, CanvasType::BG, CanvasType::LIST});
}

void ItemMenu::_Setup()
{
    // The exchange yields the old value, so the first call runs on and later ones return. Without
    // it each opening would add another click handler and one click would be handled several
    // times.
    if (std::exchange(_IsSetup, true))
        return;
    _EquipmentScrollList = GetNode()->GetComponentInChildren<EquipmentList>(true);
    _EquipmentScrollList->OnClick.Add(this, &ItemMenu::OnCallbackEquipment);
    _EquipmentScrollList->EquipmentListScrollRect = EquipmentScrollRect;
    const Ref<ItemMenu> self = this;
    // Both the lock and the unlock button get this callback; the handler passes on just the id.
    const auto onLock = [self](const std::string& id) { self->OnCallbackEquipmentDetailLock(id); };
    EquipmentEquipmentStatus->SetButtonCallback(
        [self](const std::string& id) { self->OnCallbackEquipmentDetailFace(id); }, onLock, onLock);
}

engine::Task ItemMenu::InstanceEquipmentList()
{
    co_await engine::NextFrame();
    // The list builds on the page's own object, which is only active once the page has begun to open.
    co_await engine::Until([this] {
        const Ref<CanvasGroupManager> page = CanvasOf(CanvasType::LIST_EQUIPMENT);
        return page->IsInteractEnable && page->GetNode()->IsActive();
    });
    _SetupEquipment();
}

void ItemMenu::_SetupEquipment()
{
    // Forgetting the selection makes _UpdateEquipment choose the first row of the newly sorted
    // list.
    _EquipmentId.clear();
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    const auto owned = user->GetEquipments();
    // Counts everything owned, not what the sorter lets through: 12 pieces with room for 100 read
    // "12/100" even when fewer are listed.
    parts::SetText(EquipmentCount, fmt::format("{}/{}", owned.size(), user->player->max_equipment));

    const Ref<EquipmentSortMenu> sorter = CommonHudManager::Instance()->EquipmentSortMenu();
    auto sorted = sorter->ExecSort(owned);
    // At most one of the two texts shows: the first when nothing is owned, the second when pieces
    // are owned but the sorter returns none of them.
    parts::Show(NoEquipmentText, owned.empty());
    parts::Show(NoSortedEquipmentText, !owned.empty() && sorted.empty());
    // Comes after the emptiness test, as the move gives the vector away, and before
    // _UpdateEquipment, which takes its default choice from the list's rows.
    _EquipmentScrollList->SetList(std::move(sorted), "");
    parts::SetText(sortword, sorter->GetSortTypeString());
    parts::SetText(sortup, sorter->GetSortOrderString());
    _UpdateEquipment();
}

// Shows the chosen piece on the card. If there is no choice, or the chosen piece is no longer
// owned, it empties the card and falls back to the first row; with no rows the card stays empty.
void ItemMenu::_UpdateEquipment()
{
    const Ref<::EquipmentStatus>& card = EquipmentEquipmentStatus;
    if (!_EquipmentId.empty())
    {
        const auto piece = UserDataSystem::Instance()->GetUserData()->GetEquipment(_EquipmentId);
        if (piece)
        {
            card->SetEquipment(piece);
            // Exactly one of the two buttons is visible and it reflects the present state: lock
            // for a bookmarked piece, unlock for any other and for an empty card.
            card->SetShowButtonLock(piece->is_bookmark);
            card->SetShowButtonUnLock(!piece->is_bookmark);
            return;
        }
        _EquipmentId.clear();
    }
    card->ClearEquipment();
    card->SetShowButtonLock(false);
    card->SetShowButtonUnLock(true);
    // _SelectEquipment calls back into this method, this time with an id. The second pass returns
    // from the branch above, provided that the first row's piece is still owned.
    if (const auto& rows = _EquipmentScrollList->EquipmentStatuses(); !rows.empty())
        _SelectEquipment(rows.front()->EquipmentId());
}

void ItemMenu::_SelectEquipment(const std::string& id)
{
    _EquipmentId = id;
    _EquipmentScrollList->SetSelected(id);
    _UpdateEquipment();
}

void ItemMenu::OnCallbackEquipment(const std::string& id)
{
    item_menu::PlayDecide();
    _SelectEquipment(id);
}

void ItemMenu::OnCallbackEquipmentDetailFace(const std::string& equipmentId)
{
    item_menu::PlayDecide();
    // A reference into the persisted data, so the push below changes the record itself. Each id is
    // added once, and Flush and UpdateList run just for a piece not looked at before.
    std::vector<std::string>& seen = PersistNewInfo::info.Data().OldEquipments;
    if (std::ranges::count(seen, equipmentId) == 0)
    {
        seen.push_back(equipmentId);
        PersistNewInfo::info.Flush();
        _EquipmentScrollList->UpdateList();
    }
    CommonHudManager::Instance()->EquipmentStatusMenu()->RequestStart(
        UserDataSystem::Instance()->GetUserData()->GetEquipment(equipmentId));
}

void ItemMenu::OnCallbackEquipmentDetailLock(const std::string& id)
{
    item_menu::PlayDecide();
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    userData->StartUserDataEdit(UserDataTag::EQUIPMENT_BOOKMARK);
    userData->GetUserData(UserDataTag::EQUIPMENT_BOOKMARK)->SetBookmark(id);
    userData->ApplyEdit();
    // The row and the card both depend on the bookmark, so both are refreshed; the selection stays
    // as it is.
    _EquipmentScrollList->UpdateList();
    _UpdateEquipment();
}

void ItemMenu::OnOpenEquipmentSortWindow()
{
    item_menu::PlayDecide();
    const Ref<ItemMenu> self = this;
    CommonHudManager::Instance()->EquipmentSortMenu()->RequestStart(
        [self] { self->_OnOpenEquipmentSortWindowOk(); }, [self] { self->_OnOpenEquipmentSortWindowCancel(); });
    // The page is hidden while the sort window is open. Confirming and cancelling both return
    // through _OnOpenEquipmentSortWindowOk, which brings it back.
    _RequestEnd(CanvasType::LIST_EQUIPMENT);
}

void ItemMenu::_OnOpenEquipmentSortWindowOk()
{
    _RequestStart(CanvasType::LIST_EQUIPMENT);
    // Rebuilds through the task because the page has to become active again first. The rebuild
    // also moves the selection to the first row.
    StartTask(InstanceEquipmentList());
}

bool ItemMenu::_SwitchPage(CanvasType page)
{
    // Tested before the sound, so a refused press is silent and leaves the pages alone.
    if (CanvasOf(page)->IsBusy())
        return false;
    item_menu::PlayDecide();
    std::vector<CanvasType> others;
    for (const CanvasType other : item_menu::ListPages)
    {
        if (other != page)
            others.push_back(other);
    }
    _RequestStartAndEnd(page, others);
    return true;
}

void ItemMenu::OnEquipment()
{
    // The reverse of _OpenListPage: this page is turned to first and filled afterwards, since its
    // list needs an active page.
    if (_SwitchPage(CanvasType::LIST_EQUIPMENT))
        StartTask(InstanceEquipmentList());
}

void ItemMenu::_OpenListPage(CanvasType page, void (ItemMenu::*fill)(), const Ref<engine::ScrollView>& view)
{
    // _SwitchPage makes the same test, but too late for this method: the fill destroys and
    // recreates the rows, which must not happen while the page is moving.
    if (CanvasOf(page)->IsBusy())
        return;
    (this->*fill)();
    _SwitchPage(page);
    item_menu::ScrollToTop(view);
}

void ItemMenu::OnMaterial()
{
    _OpenListPage(CanvasType::LIST_MATERIAL, &ItemMenu::_SetMateriales, ScrollrectMaterial);
}

void ItemMenu::OnSecretNote()
{
    _OpenListPage(CanvasType::LIST_SECRETNOTE, &ItemMenu::_SetupSecretNote, ScrollrectSecretNote);
}

void ItemMenu::OnValuables()
{
    _OpenListPage(CanvasType::VALUABLES, &ItemMenu::_SetValuables, ScrollrectValuables);
}

// A positive view_position is a group key, anything else makes the item a row of its own. Items
// with the keys 3, 0 and 3 give one group of two and one single. Groups are listed before singles,
// whatever their reference numbers.
void ItemMenu::_SetMateriales()
{
    using namespace item_menu;
    ClearRows(MaterialesContent);
    std::vector<_MultiItem> groups;
    Items singles;
    for (const auto& item : Candidates([](ITEM_TYPE type) {
             return type != ITEM_TYPE::VIP && type != ITEM_TYPE::VALUABLE && type != ITEM_TYPE::SECRET_NOTE;
         }))
    {
        if (item->view_position <= 0)
        {
            singles.push_back(item);
            continue;
        }
        const auto group = std::ranges::find(groups, item->view_position, &_MultiItem::group_id);
        if (group != groups.end())
            group->ids.push_back(item->id);
        else
            groups.push_back(
                {item->view_position, {item->id}, item->is_show, GroupTitle(item->name, OrbGroupPattern())});
    }

    for (const _MultiItem& group : groups)
    {
        // One owned member is enough to show the group, and the row is then given all its ids,
        // including those with a count of zero.
        if (group.is_show || std::ranges::any_of(group.ids, [](int id) { return OwnedCount(id) != 0; }))
            AddRow(MultipleItemContentRow, MaterialesContent)->SetMultiItems(group.ids, group.name);
    }
    for (const auto& item : singles)
    {
        // An item that is not owned still gets a row with a count of 0 if is_show is set.
        if (const int owned = OwnedCount(item->id); owned != 0 || item->is_show)
            AddRow(MaterialContentRow, MaterialesContent)->SetItem(item->id, 0, owned, false);
    }
}

void ItemMenu::_SetupSecretNote()
{
    using namespace item_menu;
    ClearRows(SecretNoteItemContent);
    std::vector<_MultiItem> groups;
    for (const auto& item : Candidates([](ITEM_TYPE type) { return type == ITEM_TYPE::SECRET_NOTE; }))
    {
        // Unlike on the materials page, a note without a positive group key is left out and gets
        // no single row.
        if (item->view_position < 1)
            continue;
        const auto group = std::ranges::find(groups, item->view_position, &_MultiItem::group_id);
        if (group != groups.end())
            group->ids.push_back(item->id);
        else
            groups.push_back(
                {item->view_position, {item->id}, item->is_show, GroupTitle(item->name, SecretNoteGroupPattern())});
    }

    bool isAnyShown = false;
    for (const _MultiItem& group : groups)
    {
        if (!group.is_show && std::ranges::none_of(group.ids, [](int id) { return OwnedCount(id) != 0; }))
            continue;
        AddRow(SecretNoteContentRow, SecretNoteItemContent)->SetMultiItems(group.ids, group.name);
        isAnyShown = true;
    }
    // Follows the rows actually added, so the text also shows when notes exist in the table but
    // every group was skipped.
    parts::Show(NoSecretNoteText, !isAnyShown);
}

void ItemMenu::_SetValuables()
{
    using namespace item_menu;
    ClearRows(ValuablesContent);
    bool isAnyShown = false;
    for (const auto& item : Candidates([](ITEM_TYPE type) { return type == ITEM_TYPE::VALUABLE; }))
    {
        // Ownership alone decides here; is_show is not looked at, so a valuable the player lacks
        // stays hidden.
        if (const int owned = OwnedCount(item->id); owned != 0)
        {
            AddRow(ValuableContentRow, ValuablesContent)->SetItem(item->id, 0, owned, false);
            isAnyShown = true;
        }
    }
    parts::Show(NoValuableText, !isAnyShown);
}

void ItemMenu::OnBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // Leaving by this button marks all equipment as old; RequestEnd called on its own does not.
    UserDataSystem::Instance()->GetUserData()->SetAllEquipmentsAsOld();
    RequestEnd();
}
