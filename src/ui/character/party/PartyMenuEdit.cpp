// The party editor: the EDIT canvas of the party menu.
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatusVariants.h"
#include "ui/character/cards/PartyMenuEditPartyPage.h"
#include "ui/character/party/PartyMenu.h"
#include "ui/character/party/PartyMenuEditCharacterPage.h"
#include "ui/character/sort/CharacterSortMenu.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/SnapScrollRects.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "userdata/UserDataUser.h"

namespace party_menu_edit
{
/// Slot cards are numbered party by party, four to a party.
constexpr int MembersPerParty = 4;

// Turns a zero-based slot index into a party number counted from 1: slot 6 gives 6 / 4 + 1 = 2.
int PartyOf(int slotIndex)
{
    return slotIndex / MembersPerParty + 1;
}

// The place within the party, also counted from 1: slot 6 gives 6 % 4 + 1 = 3, slot 4 gives 1.
int PositionOf(int slotIndex)
{
    return slotIndex % MembersPerParty + 1;
}

// Destroys the nodes but leaves the list itself as it was, so the caller has to clear it, along
// with the list of cards that sat on those pages.
void DestroyPages(const auto& pages)
{
    for (const auto& page : pages)
    {
        if (page)
            page->GetNode()->Destroy();
    }
}

// Selects one card and deselects the rest in one pass. An index of -1 matches no card and so
// clears the whole row.
void ShowPicked(const std::vector<Ref<CharacterStatus>>& cards, int picked)
{
    for (int i = 0; i < std::ssize(cards); ++i)
        cards[static_cast<size_t>(i)]->SetSelected(i == picked);
}
} // namespace party_menu_edit

// Null once the edit has been applied or cancelled. The handlers below use that as their test for
// an edit that is over.
Shared<UserDataUser> PartyMenu::EditCopy()
{
    return UserDataSystem::Instance()->GetUserData(UserDataTag::PARTY_SET);
}

// Opens the editor directly, without the party top before it. _IsEditOnly is what later makes
// _TerminateEdit run on_terminate and close the whole menu instead of going back to the top.
void PartyMenu::RequestStartEdit(Ref<HomeRootResources> resources, std::function<void()> on_terminate)
{
    _IsEnding = false;
    _IsEditOnly = true;
    _Resources = resources;
    _OnTerminateEdit = std::move(on_terminate);
    // Paired with UnhideMenu in _TerminateEdit, so every way out of the editor has to pass through
    // there.
    _Resources->HomeDock()->HideMenu();
    _RequestStart({CanvasType::ROOT, CanvasType::EDIT});
    _SetupEdit();
    _ShowFirstVisitHelp(true);
}

// Starts a fresh edit and rebuilds both halves of the canvas from its copy. The party pages come
// first, because the used marks of the character list depend on _CurrentPartyNumber.
void PartyMenu::_SetupEdit()
{
    using namespace party_menu_edit;
    _IsEditChanged = false;
    // Has to come before EditCopy is read: the copy is dereferenced a few lines down without a
    // null test.
    UserDataSystem::Instance()->StartUserDataEdit(UserDataTag::PARTY_SET);
    const Shared<UserDataUser> copy = EditCopy();
    // -1 means nothing is picked. At most one of the two indexes is 0 or more at a time.
    _SelectedCurrentPartyIndex = -1;
    _SelectedCurrentCharacterIndex = -1;

    DestroyPages(_EditPartyPages);
    _EditPartyPages.clear();
    _EditPartyButtons.clear();
    // party_number counts from 1 while scroll pages count from 0, so party 3 is page 2.
    _CurrentPartyNumber = copy->player->party_number - 1;
    for (int number = 1; number <= DEFINES::PLAYER_MAX_PARTY; ++number)
    {
        const Ref<PartyMenuEditPartyPage> page = engine::Instantiate(EditPartyPageMaster, EditPartyPageRoot);
        page->GetNode()->SetActive(true);
        PartyMenuEditPartyPage::Cards slots;
        for (int position = 1; position <= DEFINES::PLAYER_PARTY_MEMBER_COUNT; ++position)
        {
            const Ref<CharacterStatus> card = engine::Instantiate(EditPartyButtonMaster, page->ContentRoot);
            // The list size before the push is the card's own index, running on across parties:
            // the third card of party 2 gets 4 + 2 = 6. PartyOf and PositionOf can undo this only
            // while PLAYER_PARTY_MEMBER_COUNT equals MembersPerParty.
            card->SetIndex(static_cast<int>(_EditPartyButtons.size()));
            card->SetButtonCallback(CharacterStatus::IndexCallback(
                [this](const std::string& id, int index) { OnEditPartyCharacter(id, index); }));
            slots.push_back(card);
            _EditPartyButtons.push_back(card);
        }
        page->LayoutPageContent(slots, true);
        _EditPartyPages.push_back(page);
    }
    // _ShowSlot finds its card through _EditPartyButtons, so a slot can be filled only after its
    // card has been added there.
    for (int index = 0; index < std::ssize(_EditPartyButtons); ++index)
        _ShowSlot(index, false);
    EditPartyScrollRect->SetContentItems(_EditPartyPages);
    // Puts the view on the page that _CurrentPartyNumber already names, so that _UpdateEdit sees
    // no swipe and does not mark an untouched edit as changed.
    EditPartyScrollRect->ChangePosition(_CurrentPartyNumber, true);

    _SetupEditCharacterCharacter();
    _UpdateEditPartyNumber();
    _UpdateEditSortButtonText();
    _ClearEditCharacterSelect();
}

// Redraws a slot from the edit copy, not from what the card showed before, so any
// SetPartyCharacter call has to come first.
void PartyMenu::_ShowSlot(int index, bool flash)
{
    using namespace party_menu_edit;
    const Ref<CharacterStatus>& card = _EditPartyButtons.at(static_cast<size_t>(index));
    const Shared<UserDataCharacter> member = EditCopy()->GetPartyCharacter(PartyOf(index), PositionOf(index));
    card->SetCharacter(member);
    // An empty slot has no member and therefore no character_id to look up bonus icons with.
    if (member)
        card->SetBonusIcons(MasterDataSystem::Instance()->CharacterData().GetData(member->character_id), _RaidType);
    if (flash)
        card->SetFlash(true);
}

// Rebuilds the character list from nothing, both for a new edit and after a new sort order. Card
// indexes change meaning here, so a pick made on the old list must not outlive the call.
void PartyMenu::_SetupEditCharacterCharacter()
{
    using namespace party_menu_edit;
    EditCharacterScrollRect->ChangePosition(0, true);
    DestroyPages(_EditCharacterPages);
    _EditCharacterPages.clear();
    _EditCharacterButtons.clear();

    const auto sorted = CommonHudManager::Instance()->CharacterSortMenu()->ExecSort(EditCopy()->characters);
    const std::string helperId =
        UserDataSystem::Instance()->GetUserData()->player->helper_character_player_character_id;
    constexpr int PerPage = PartyMenuEditCharacterPage::CHARACTER_PER_PAGE;
    // Rounds up: 17 characters give 16 / 8 + 1 = 3 pages and 8 give 7 / 8 + 1 = 1. With none, -1 /
    // 8 truncates to 0, which still leaves one empty page.
    const int pageCount = (static_cast<int>(sorted.size()) - 1) / PerPage + 1;
    for (int page = 1; page <= std::max(pageCount, 1); ++page)
    {
        const Ref<PartyMenuEditCharacterPage> sheet =
            engine::Instantiate(EditCharacterPageMaster, EditCharacterPageRoot);
        sheet->GetNode()->SetActive(true);
        PartyMenuEditPartyPage::Cards cards;
        // The last page may be short: page 3 of 17 characters runs from 16 up to min(24, 17) and
        // so holds one card.
        for (int i = (page - 1) * PerPage; i < std::min<int>(page * PerPage, std::ssize(sorted)); ++i)
        {
            const Shared<UserDataCharacter>& character = sorted[static_cast<size_t>(i)];
            const Ref<CharacterStatus> card = engine::Instantiate(EditCharacterButtonMaster, sheet->ContentRoot);
            card->SetCharacter(character);
            card->SetBonusIcons(MasterDataSystem::Instance()->CharacterData().GetData(character->character_id),
                                _RaidType);
            // Counted across all pages, not within one, because _ExecSwapPartyCharacter uses it to
            // index _EditCharacterButtons.
            card->SetIndex(static_cast<int>(_EditCharacterButtons.size()));
            card->SetButtonCallback(CharacterStatus::IndexCallback(
                [this](const std::string& id, int index) { OnEditCharacterCharacter(id, index); }));
            card->SetGuest(character->id == helperId);
            cards.push_back(card);
            _EditCharacterButtons.push_back(card);
        }
        sheet->SetPage(page, pageCount);
        sheet->LayoutPageContent(cards, true);
        _EditCharacterPages.push_back(sheet);
    }
    EditCharacterScrollRect->SetContentItems(_EditCharacterPages);
    EditCharacterScrollRect->ChangePosition(0, true);
    EditCharacterScrollRect->Horizontal = EditCharacterScrollRect->PageCount() > 1;

    EditCharacterPageNoCharacter->SetActive(_EditCharacterButtons.empty());
    // Matches the scroll position set above, so _UpdateEdit does not take the rebuild for a swipe.
    _CurrentCharacterPageNumber = 0;
    // The cards are new, so the used marks for the shown party have to be set again.
    _UpdateEditCharacterUsed();
    _UpdateEditCharacterArrow();
}

// Compares the pages on view with the last ones known and reacts to the difference. Arrow taps and
// finger swipes thus share one path.
void PartyMenu::_UpdateEdit()
{
    // While a drag wraps round, the view shows a copy that lies outside its pages.
    const auto shown = [](const HorizontalCycleSnapScrollRect& view) {
        // Brings a wrapped page back into range: with 10 pages, -1 becomes 9 and 10 becomes 0. The
        // max keeps the divisor from being 0 when there are no pages.
        return (view.CurrentPage() + view.PageCount()) % std::max(view.PageCount(), 1);
    };
    // Once the edit is applied or dropped, its pages only slide away: a swipe over them changes nothing.
    const Shared<UserDataUser> copy = EditCopy();
    if (!copy)
        return;
    // The party on view is itself part of the edit: it is written to the copy as party_number, so
    // a mere swipe to another party counts as a change. The pick is dropped because it belonged to
    // the party before.
    if (const int page = shown(*EditPartyScrollRect); page != _CurrentPartyNumber)
    {
        AudioSystem::Instance()->Play("system_swipe");
        _CurrentPartyNumber = page;
        _ClearSelected();
        _ClearEditCharacterSelect();
        copy->player->party_number = page + 1;
        _UpdateEditPartyNumber();
        _UpdateEditCharacterUsed();
        _IsEditChanged = true;
    }
    if (const int page = shown(*EditCharacterScrollRect); page != _CurrentCharacterPageNumber)
    {
        AudioSystem::Instance()->Play("system_swipe");
        _CurrentCharacterPageNumber = page;
        _UpdateEditCharacterArrow();
    }
}

// Wraps at both ends: on page 0 of 3, a step of -1 gives (0 - 1 + 3) % 3 = 2. The page number is
// not updated here; _UpdateEdit does that, with the sound, once the view reports the new page.
void PartyMenu::OnEditCharacterArrow(int step)
{
    const int count = std::max(EditCharacterScrollRect->PageCount(), 1);
    EditCharacterScrollRect->ChangePosition((_CurrentCharacterPageNumber + step + count) % count, false);
}

// A swap takes two taps. The first picks a slot; the second, on another slot, exchanges the two.
// If a character of the list was picked first, the tapped slot receives it.
void PartyMenu::OnEditPartyCharacter(const std::string&, int index)
{
    // The cards of an edit already dropped or applied stay in reach while its page slides away; they change nothing.
    if (!EditCopy())
        return;
    PlayDecide();
    // A second tap on the picked slot only takes the pick back. It must be tested before the swap,
    // since swapping a slot with itself would empty it.
    if (index == _SelectedCurrentPartyIndex)
    {
        _ClearSelected();
        _ClearEditCharacterSelect();
    }
    else if (_SelectedCurrentPartyIndex >= 0)
        _ExecSwapPartyParty(_SelectedCurrentPartyIndex, index);
    else if (_SelectedCurrentCharacterIndex >= 0)
        _ExecSwapPartyCharacter(index, _SelectedCurrentCharacterIndex);
    else
        _SetSelectedParty(index);
}

// With a slot picked, the tapped character goes into it. Otherwise the tap picks the character,
// and tapping another one just moves the pick, as two characters of the list have nothing to
// exchange.
void PartyMenu::OnEditCharacterCharacter(const std::string& characterId, int index)
{
    if (!EditCopy())
        return;
    PlayDecide();
    if (index == _SelectedCurrentCharacterIndex)
    {
        _ClearSelected();
        _ClearEditCharacterSelect();
    }
    else if (_SelectedCurrentPartyIndex >= 0)
        _ExecSwapPartyCharacter(_SelectedCurrentPartyIndex, index);
    else
    {
        _SetSelectedCharacter(index);
        _UpdateEditCharacterSelect(characterId);
    }
}

// Picking a slot cancels a pick in the list, which keeps the two indexes exclusive. An empty slot
// can be picked too; it has no id, so the focus panel is cleared instead of filled.
void PartyMenu::_SetSelectedParty(int index)
{
    _SelectedCurrentPartyIndex = index;
    _SelectedCurrentCharacterIndex = -1;
    party_menu_edit::ShowPicked(_EditPartyButtons, index);
    const std::string& id = _EditPartyButtons.at(static_cast<size_t>(index))->CharacterId();
    if (id.empty())
        _ClearEditCharacterSelect();
    else
        _UpdateEditCharacterSelect(id);
    party_menu_edit::ShowPicked(_EditCharacterButtons, -1);
}

// Leaves the focus panel alone; the caller fills it, as it has the character id at hand.
void PartyMenu::_SetSelectedCharacter(int index)
{
    _SelectedCurrentPartyIndex = -1;
    _SelectedCurrentCharacterIndex = index;
    party_menu_edit::ShowPicked(_EditPartyButtons, -1);
    party_menu_edit::ShowPicked(_EditCharacterButtons, index);
}

// Resets the picks and their highlights but not the focus panel, which is why callers often pair
// it with _ClearEditCharacterSelect.
void PartyMenu::_ClearSelected()
{
    _SelectedCurrentPartyIndex = -1;
    _SelectedCurrentCharacterIndex = -1;
    party_menu_edit::ShowPicked(_EditPartyButtons, -1);
    party_menu_edit::ShowPicked(_EditCharacterButtons, -1);
}

// Exchanges two slots, either of which may be empty: with "a" in slot 0 and nothing in slot 2,
// slot 2 gets "a" and slot 0 becomes empty. Needs an open edit.
void PartyMenu::_ExecSwapPartyParty(int party_index1, int party_index2)
{
    using namespace party_menu_edit;
    const std::string first = _EditPartyButtons.at(static_cast<size_t>(party_index1))->CharacterId();
    // A slot swapped with itself is emptied: that is how a member leaves.
    const std::string second = party_index1 == party_index2
                                   ? std::string()
                                   : _EditPartyButtons.at(static_cast<size_t>(party_index2))->CharacterId();
    // Nothing would move, so the edit is not marked as changed.
    if (first.empty() && second.empty())
    {
        _ClearSelected();
        return;
    }
    _IsEditChanged = true;
    const Shared<UserDataUser> copy = EditCopy();
    // The order matters when both indexes are the same: both writes then hit one slot, and the
    // empty id has to be written last for the member to leave.
    copy->SetPartyCharacter(PartyOf(party_index2), PositionOf(party_index2), first);
    copy->SetPartyCharacter(PartyOf(party_index1), PositionOf(party_index1), second);
    // Both slots are redrawn after both writes, since _ShowSlot reads the copy.
    _ShowSlot(party_index1, true);
    _ShowSlot(party_index2, true);
    _ClearSelected();
    _UpdateEditCharacterUsed();
    _ClearEditCharacterSelect();
}

// Puts a character of the list into a slot. Whoever held the slot is overwritten, unless the
// character is already in that party; then the two slots trade places.
void PartyMenu::_ExecSwapPartyCharacter(int party_index, int character_index)
{
    using namespace party_menu_edit;
    if (character_index < 0 || character_index >= std::ssize(_EditCharacterButtons))
        return;
    const std::string id = _EditCharacterButtons[static_cast<size_t>(character_index)]->CharacterId();
    if (id.empty())
        return;
    // Integer division finds the first slot of the party: slot 6 gives 6 / 4 * 4 = 4, so slots 4
    // to 7 are searched. Other parties are not searched, so a character may serve in several.
    const int firstOfParty = party_index / MembersPerParty * MembersPerParty;
    for (int slot = firstOfParty; slot < firstOfParty + MembersPerParty; ++slot)
    {
        // Keeps a character from standing twice in one party. If it is found in the target slot
        // itself, the swap gets the same index twice and empties the slot, so choosing a member
        // again removes it.
        if (_EditPartyButtons.at(static_cast<size_t>(slot))->CharacterId() == id)
        {
            _ExecSwapPartyParty(party_index, slot);
            return;
        }
    }
    _IsEditChanged = true;
    EditCopy()->SetPartyCharacter(PartyOf(party_index), PositionOf(party_index), id);
    _ShowSlot(party_index, true);
    _ClearSelected();
    _UpdateEditCharacterUsed();
    _ClearEditCharacterSelect();
}

// Shows the live character, not the one of the edit copy. The callback captures that character, so
// the status menu opens for the one shown at the time.
void PartyMenu::_UpdateEditCharacterSelect(const std::string& characterId)
{
    const Shared<UserDataCharacter> character = UserDataSystem::Instance()->GetUserData()->GetCharacter(characterId);
    FocusCharacterStatus->SetCharacter(character);
    FocusCharacterStatus->SetButtonCallback(CharacterStatus::Callback([character](const std::string&) {
        PlayDecide();
        CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(character, true);
    }));
    SelectFaceButton->Interactable = true;
}

void PartyMenu::_ClearEditCharacterSelect()
{
    FocusCharacterStatus->ClearCharacter();
    SelectFaceButton->Interactable = false;
}

// Marks the list cards whose character stands in the party on view. The marks go stale when the
// party page, its members or the list cards change, so each of those paths calls this again.
void PartyMenu::_UpdateEditCharacterUsed()
{
    std::vector<std::string> members;
    // Party numbers count from 1, hence the + 1. An empty place yields no member and adds no id.
    for (const Shared<UserDataCharacter>& member : EditCopy()->GetPartyCharacters(_CurrentPartyNumber + 1))
        if (member)
            members.push_back(member->id);
    for (const Ref<CharacterStatus>& card : _EditCharacterButtons)
        card->SetUsed(std::ranges::find(members, card->CharacterId()) != members.end());
}

// The text counts from 1 and the pointers from 0: on page 2 the text reads 3 and the pointer at
// index 2 lights up.
void PartyMenu::_UpdateEditPartyNumber()
{
    PartyNumber->SetText(std::to_string(_CurrentPartyNumber + 1));
    for (int i = 0; i < std::ssize(ActivePartyPointers); ++i)
        ActivePartyPointers[static_cast<size_t>(i)]->SetActive(i == _CurrentPartyNumber);
}

void PartyMenu::_UpdateEditCharacterArrow()
{
    const bool isPaged = EditCharacterScrollRect->PageCount() > 1;
    EditCharacterPageArrowL->SetActive(isPaged);
    EditCharacterPageArrowR->SetActive(isPaged);
}

void PartyMenu::_UpdateEditSortButtonText()
{
    const Ref<CharacterSortMenu> sort = CommonHudManager::Instance()->CharacterSortMenu();
    EditSortType->SetText(sort->GetSortTypeString());
    EditSortOrder->SetText(sort->GetSortOrderString());
}

void PartyMenu::OnEditSort()
{
    PlayDecide();
    CommonHudManager::Instance()->CharacterSortMenu()->RequestStart([this] { _OnEditSortOk(); },
                                                                    [this] { _OnEditSortCancel(); });
}

// The picks are cleared before the rebuild because they are indexes: after sorting, the same index
// would name a different character. The edit itself stays open and keeps its changes.
void PartyMenu::_OnEditSortOk()
{
    // The edit may have been left while the sort menu was still up: there is no list left to sort.
    if (!EditCopy())
    {
        CommonHudManager::Instance()->CharacterSortMenu()->RequestEnd();
        return;
    }
    _ClearSelected();
    _ClearEditCharacterSelect();
    _SetupEditCharacterCharacter();
    _UpdateEditSortButtonText();
    CommonHudManager::Instance()->CharacterSortMenu()->RequestEnd();
}

// The sort menu does not close itself, so cancelling has to end it too. List and pick stay as they
// were.
void PartyMenu::_OnEditSortCancel()
{
    CommonHudManager::Instance()->CharacterSortMenu()->RequestEnd();
}

// An unchanged edit is cancelled without validation, a valid one is applied, and an invalid one
// leads to a question. Confirming that question drops all the changes, not just the incomplete
// party.
void PartyMenu::OnEditOk()
{
    // An edit already dropped or applied, whose page is still sliding away, has nothing left to confirm.
    if (!EditCopy())
        return;
    PlayDecide();
    if (!_IsEditChanged)
    {
        UserDataSystem::Instance()->CancelEdit();
        _TerminateEdit();
        return;
    }
    if (EditCopy()->ValidateParty())
    {
        UserDataSystem::Instance()->ApplyEdit();
        _TerminateEdit();
        return;
    }
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "パーティ編成が完了していません。\n編成を中断してよろしいですか？", "はい", "いいえ", true,
        [this] { _OnEditOkCancel(); }, nullptr, "中断しますか？");
}

// Closes at once if nothing changed, otherwise asks first. Since a swipe to another party sets
// _IsEditChanged, that alone is enough to bring up the question.
void PartyMenu::OnEditBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    if (!_IsEditChanged)
    {
        UserDataSystem::Instance()->CancelEdit();
        _TerminateEdit();
        return;
    }
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "現在の変更を反映せず\nパーティTOPに戻りますか？", "はい", "いいえ", true, [this] { _OnEditCancelConfirmed(); },
        nullptr, "パーティが変更されています");
}

void PartyMenu::_OnEditOkCancel()
{
    UserDataSystem::Instance()->CancelEdit();
    _TerminateEdit();
}

void PartyMenu::_OnEditCancelConfirmed()
{
    UserDataSystem::Instance()->CancelEdit();
    _TerminateEdit();
}

// The shared way out. The edit must already be applied or cancelled by now, so that the pages
// sliding away find no copy to change.
void PartyMenu::_TerminateEdit()
{
    _Resources->HomeDock()->UnhideMenu();
    // An editor opened on its own has no party top to return to: the owner is told first, then the
    // canvases end. Otherwise the top is started again and redrawn to show the parties as they now
    // stand.
    if (_IsEditOnly)
    {
        if (_OnTerminateEdit)
            _OnTerminateEdit();
        _RequestEnd({CanvasType::TOP, CanvasType::EDIT});
        return;
    }
    _RequestEnd(CanvasType::EDIT);
    _RequestStart(CanvasType::TOP);
    _UpdatePartyMenuTop();
}
