/*
 * Shows pieces of equipment as a scrolling grid of cards. SetList drops the old cards and starts a
 * task that makes the new ones in batches over several frames, so the selection and update methods
 * reach just the cards made so far. A card's index in _EquipmentStatuses fixes its grid cell, and
 * the visibility step uses the same index to switch cards on and off as the view moves.
 */
#include "ui/character/equipment/EquipmentList.h"

#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "userdata/UserDataEquipment.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistNewInfo.h"

REFLECT(EquipmentList, engine::Component,
        FIELDS(EquipmentButtonBase, ListRoot, FrameEquipment, EquipmentListScrollRect, Columns, CellSize, Spacing,
               Padding),
        OPTIONAL_FIELDS(OnClick));

namespace equipment_list
{
/// Rows above and below the view that stay active, so that a fast scroll shows no gap.
constexpr int SpareRows = 1;
} // namespace equipment_list

void EquipmentList::SetList(std::vector<Shared<UserDataEquipment>> equipments, std::string focusCharacterId)
{
    ClearList();
    _FocusCharacterId = std::move(focusCharacterId);
    // An earlier build may still be waiting for its next frame; left running, it would add its
    // cards among the new ones.
    StopInstanceEquipmentCoroutine();
    StartTask(InstanceEquipmentList(std::move(equipments)), std::string(BuildTaskName));
    FrameEquipment->AnchoredPosition.y = 0.0f;
}

void EquipmentList::ClearList()
{
    for (const Ref<engine::Node>& child : std::vector(ListRoot->Children()))
        child->Destroy();
    _EquipmentStatuses.clear();
    // The shown range must go with the cards. Kept at 0 to 12, say, it would make
    // _ShowVisibleCards take the first twelve new cards for active ones and never switch them on.
    _FirstShown = _EndShown = 0;
}

void EquipmentList::UpdateList()
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    for (const Ref<EquipmentStatus>& card : _EquipmentStatuses)
    {
        // A card whose id is no longer in the player's record keeps what it shows; cards are not
        // added, removed or moved here.
        if (const auto piece = card ? user->GetEquipment(card->EquipmentId()) : nullptr)
            card->SetEquipment(piece);
    }
}

void EquipmentList::SetSelected(const std::string& id, bool with_tag)
{
    for (const Ref<EquipmentStatus>& card : _EquipmentStatuses)
        card->SetSelected(card->EquipmentId() == id, with_tag);
}

void EquipmentList::SetSelected(const std::string& id)
{
    // The tag is asked for only when SetList was given a focus character.
    SetSelected(id, !_FocusCharacterId.empty());
}

void EquipmentList::SetSelected(const std::vector<std::string>& ids)
{
    for (const Ref<EquipmentStatus>& card : _EquipmentStatuses)
        card->SetSelected(std::ranges::count(ids, card->EquipmentId()) != 0);
}

// Only switches frames on, so calls for several ids add up and other cards keep their state.
void EquipmentList::SetFrameSelected(const std::string& id)
{
    for (const Ref<EquipmentStatus>& card : _EquipmentStatuses)
    {
        if (card->EquipmentId() == id)
            card->SetFrameSelected(true);
    }
}

void EquipmentList::OnDisabled()
{
    PersistNewInfo::info.Flush();
}

// The list is taken by value because the task outlives the call that started it and reads the list
// again after each wait.
engine::Task EquipmentList::InstanceEquipmentList(std::vector<Shared<UserDataEquipment>> equipments)
{
    _IsBuilding = true;
    EquipmentListScrollRect->SetVerticalNormalizedPosition(1.0f);
    int made = 0;
    for (const Shared<UserDataEquipment>& piece : equipments)
    {
        // Made inactive, as the pattern is; the view shows it when it comes into sight.
        const Ref<EquipmentStatus> card = engine::Instantiate(EquipmentButtonBase, ListRoot);
        // The size before push_back is the new card's index, so placing has to come first.
        _PlaceCard(card, _EquipmentStatuses.size());
        card->SetEquipment(piece);
        card->SetButtonCallback([this](const std::string& id) { _OnClick(id); });
        card->SetEquiped(piece->is_equiped);
        _EquipmentStatuses.push_back(card);
        if (++made % CardsPerFrame == 0)
            co_await engine::NextFrame();
    }
    _IsBuilding = false;
}

void EquipmentList::_PlaceCard(const Ref<EquipmentStatus>& card, size_t index) const
{
    const int columns = std::max(1, Columns);
    // With 3 columns, index 7 lands in column 1 (7 % 3) of row 2 (7 / 3), both counted from 0.
    const auto column = static_cast<float>(index % static_cast<size_t>(columns));
    const auto row = static_cast<float>(index / static_cast<size_t>(columns));
    const Ref<engine::UiRect> root = ListRoot->GetComponent<engine::UiRect>();
    // The grid stands in the middle of the list's width.
    const float gridWidth = static_cast<float>(columns) * CellSize.x + static_cast<float>(columns - 1) * Spacing.x;
    // A list 500 wide with a 320 wide grid leaves 90 on the left; a grid too wide for the list
    // starts at Padding instead.
    const float left = std::max(Padding, (root->Width() - gridWidth) / 2);
    const Ref<engine::UiRect> rect = card->GetNode()->GetComponent<engine::UiRect>();
    rect->AnchorMin = rect->AnchorMax = rect->Pivot = {0.0f, 1.0f};
    rect->SizeDelta = CellSize;
    rect->AnchoredPosition = {left + column * (CellSize.x + Spacing.x), -(Padding + row * (CellSize.y + Spacing.y))};
    // The list is as tall as its rows, so that the view scrolls over all of them.
    root->SetHeight(2 * Padding + (row + 1) * CellSize.y + row * Spacing.y);
}

void EquipmentList::_ShowVisibleCards()
{
    using namespace equipment_list;
    const size_t count = _EquipmentStatuses.size();
    size_t first = 0, end = 0;
    if (count > 0)
    {
        const float pitch = CellSize.y + Spacing.y;
        // Pulling the list past its top counts as no scroll. Taking Padding off measures from the
        // first row, and the negative result this can give is raised to row 0 below.
        const float top = std::max(0.0f, ListRoot->GetComponent<engine::UiRect>()->AnchoredPosition.y) - Padding;
        const float height = EquipmentListScrollRect->GetNode()->GetComponent<engine::UiRect>()->Height();
        const auto columns = static_cast<size_t>(std::max(1, Columns));
        const size_t firstRow = static_cast<size_t>(std::max(0, engine::ToInt(std::floor(top / pitch)) - SpareRows));
        const size_t lastRow =
            static_cast<size_t>(std::max(0, engine::ToInt(std::floor((top + height) / pitch)) + SpareRows));
        // With a pitch of 110, a top of 480, a height of 400 and 3 columns, the rows in sight are
        // 4 to 8, or 3 to 9 with the spares: cards 9 up to but not including 30, cut to the count.
        first = std::min(count, firstRow * columns);
        end = std::min(count, (lastRow + 1) * columns);
    }
    for (size_t index = _FirstShown; index < _EndShown && index < count; ++index)
    {
        if (index < first || index >= end)
            _EquipmentStatuses[index]->GetNode()->SetActive(false);
    }
    // Only cards that entered the range are switched on. While the list is still being built, the
    // old end was cut to the smaller count, so cards added since are caught here too.
    for (size_t index = first; index < end; ++index)
    {
        if (index < _FirstShown || index >= _EndShown)
            _EquipmentStatuses[index]->GetNode()->SetActive(true);
    }
    _FirstShown = first;
    _EndShown = end;
}

void EquipmentList::_OnClick(const std::string& id)
{
    // Listeners hear of the click before the selection is drawn, so a selection they set
    // themselves is replaced by the clicked id.
    OnClick.Raise(id);
    SetSelected(id);
}
