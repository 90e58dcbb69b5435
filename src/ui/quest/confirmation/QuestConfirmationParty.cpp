/*
 * Builds the party pages of the confirmation menu and runs the choice of a support character who
 * stands in for one member. Pages, selector and replacement all draw on Members, which follows the
 * party number or the fixed party in _Order. A click in the player list opens the selector, and
 * only its confirmation writes the choice into _Order, after which the cards are redrawn. Swipes
 * are picked up by the two update methods, which the menu calls each frame. For selectable
 * parties, _PartyPages and _SelectablePartyNumbers run in parallel, so they must be filled and
 * cleared together.
 */
#include "core/Defines.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/PartyMenuEditPartyPage.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/SnapScrollRects.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/confirmation/PlayerList.h"
#include "ui/quest/confirmation/QuestConfirmationMenu.h"
#include "userdata/UserDataFixedPartyList.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"
#include "userdata/boxes/UserDataWorldChunk.h"

using namespace quest_screens;

// A fixed party that has not arrived gives an empty list rather than a failure. _QuestOpen fetches
// it before the pages are built.
UserDataCharacters QuestConfirmationMenu::Members() const
{
    if (!_Order.IsFixedParty)
        return User().GetPartyCharacters(_Order.PartyNumber);
    const auto fixed = Users()->GetFixedPartyList();
    return fixed ? fixed->GetFixedPartyCharacters() : UserDataCharacters();
}

// A support character is held to the quest's restriction on its own, as the server holds it: the party it joins has
// been checked whole, the member that it replaces too, and without this a restricted one would pass the decide and
// the start would come back refused, instead of the warning that lists the jobs and races allowed. A multiplayer room
// takes no support character, whatever an earlier opening chose.
bool QuestConfirmationMenu::IsSupportCharacterAdmitted(bool isMulti) const
{
    if (isMulti || !_OffersSupport || _Order.GuestPlayerId.empty())
        return true;
    const Shared<UserDataSharedPlayer> guest = Users()->GetSharedPlayer(_Order.GuestPlayerId);
    // Refuses only a character that is present and breaks the restriction. A lender who can't be
    // found or lends nobody passes, and the order of the tests keeps the dereference valid.
    return !guest || !guest->HelperCharacter || _Restriction.CheckRestriction(*guest->HelperCharacter);
}

void QuestConfirmationMenu::_SetupPartySelect()
{
    // Starts from the player's current party. A fixed-party quest keeps this number, and
    // CheckParty later checks the party it names.
    _Order.PartyNumber = User().player->party_number;
    DestroyChildren(QuestMenuPartyPageRoot);
    _PartyPages.clear();
    _SelectablePartyNumbers.clear();
    _CurrentPartyPageIndex = 0;
    if (_Order.IsFixedParty)
        AddPartyPage(Members());
    for (int number = 1; !_Order.IsFixedParty && number <= DEFINES::PLAYER_MAX_PARTY; ++number)
    {
        if (!User().IsPartySelectable(number))
            continue;
        // Taken before the page is added, so the size is the index the page will get. With parties
        // 1, 3 and 4 selectable and 3 current, the index becomes 1. With 2 current, no number
        // matches, the index stays 0 and party 1 is used.
        if (number == _Order.PartyNumber)
            _CurrentPartyPageIndex = static_cast<int>(_PartyPages.size());
        _SelectablePartyNumbers.push_back(number);
        AddPartyPage(User().GetPartyCharacters(number));
    }
    // An incomplete current party gives way to the first complete one.
    if (!_SelectablePartyNumbers.empty())
        _Order.PartyNumber = _SelectablePartyNumbers[_CurrentPartyPageIndex];

    // A single page has nowhere to turn to: the arrows are hidden and the view is locked once it
    // has been positioned.
    const bool canTurn = _PartyPages.size() >= 2;
    for (const Ref<engine::Node>& arrow : QuestMenuPartyArrows)
        arrow->SetActive(canTurn);
    // A view that is locked would stay on the copy in front of its first page.
    QuestMenuPartyScrollRect->Horizontal = true;
    QuestMenuPartyScrollRect->SetContentItems(_PartyPages);
    QuestMenuPartyScrollRect->ChangePosition(_CurrentPartyPageIndex, true);
    QuestMenuPartyScrollRect->Horizontal = canTurn;
    ShowPartyNumber();
}

// Cards are made in member order, because _UpdateQuestMenu later pairs cards and members by index.
void QuestConfirmationMenu::AddPartyPage(const UserDataCharacters& members)
{
    const Ref<PartyMenuEditPartyPage> page = engine::Instantiate(PartyPageBasePrefab, QuestMenuPartyPageRoot);
    const auto makeCard = [&](const Shared<UserDataCharacter>& member) {
        const Ref<CharacterStatus> card = engine::Instantiate(PartyPageCharacterBasePrefab, page->ContentRoot);
        ShowOnCard(*card, member);
        // Captures this alone: the callback outlives the function, so it must not hold the local
        // references that makeCard uses.
        card->SetOnDetail(CharacterStatus::Callback([this](const std::string& id) { OpenDetail(id); }));
        return card;
    };
    page->LayoutPageContent(records::Map(members, makeCard), false);
    _PartyPages.push_back(page);
}

void QuestConfirmationMenu::OpenDetail(const std::string& characterId) const
{
    PlaySound("system_decide_01");
    const Ref<CharacterStatusMenu> panel = CommonHudManager::Instance()->CharacterStatusMenu();
    // The source of the panel's data depends on where the id is found. In an ordinary party, an id
    // that is not among the player's own characters is taken to be the borrowed one, and the
    // lender's record is shown.
    if (_Order.IsFixedParty)
        panel->RequestStart(Users()->GetFixedPartyList(), characterId);
    else if (const Shared<UserDataCharacter> own = User().GetCharacter(characterId))
        panel->RequestStart(own, true);
    else
        panel->RequestStart(Users()->GetSharedPlayer(_Order.GuestPlayerId));
}

// The character must not be null, since the restriction check dereferences it. Members of a fixed
// party get no bonus icons.
void QuestConfirmationMenu::ShowOnCard(CharacterStatus& card, const Shared<UserDataCharacter>& character) const
{
    card.SetCharacter(character);
    if (!_Restriction.CheckRestriction(*character))
        card.SetRestricted();
    if (!_Order.IsFixedParty)
        card.SetBonusIcons(Master().CharacterData().GetData(character->character_id), _Order.QuestCategory);
}

void QuestConfirmationMenu::ShowPartyNumber()
{
    // For a fixed party, PartyNumber still names the player's own party, so a fixed label is shown
    // in place of the number.
    QuestMenuPartyNumber->SetText(_Order.IsFixedParty ? "ストーリー専用"
                                                      : fmt::format("パーティ{}", _Order.PartyNumber));
    QuestMenuPartyNumber->Color = _Order.IsFixedParty ? FixedPartyNumberColor : engine::Color::White;
}

void QuestConfirmationMenu::OnPartyArrow(int step)
{
    // Only turns the page. The party number follows when _UpdateCurrentPartyNumber sees the new
    // page, so arrows and swipes share one path.
    QuestMenuPartyScrollRect->TurnPage(step);
}

void QuestConfirmationMenu::_UpdateCurrentPartyNumber()
{
    if (_PartyPages.size() < 2)
        return;
    const int page = QuestMenuPartyScrollRect->ShownPage();
    if (page == _CurrentPartyPageIndex)
        return;
    PlaySound("system_swipe");
    // Must run while the index still points at the page being left: it redraws that page with its
    // own members. After the index had moved, the old page would keep the support character's
    // card.
    DropGuest();
    _CurrentPartyPageIndex = page;
    // Page index and list index match: with numbers 1, 3 and 4, turning to page 2 selects party 4.
    _Order.PartyNumber = _SelectablePartyNumbers.at(page);
    ShowPartyNumber();
}

void QuestConfirmationMenu::_UpdateQuestMenu()
{
    if (_PartyPages.empty())
        return;
    const UserDataCharacters members = Members();
    const Shared<UserDataCharacter> guest = KeptGuestCharacter();
    const auto& cards = _PartyPages.at(_CurrentPartyPageIndex)->GetPageContent();
    // Every card is redrawn, not just the replaced one, so a member who was hidden by an earlier
    // choice comes back. Without a valid support character, all cards show the party's own
    // members.
    for (size_t i = 0; i < cards.size() && i < members.size(); ++i)
    {
        const bool isGuest = guest && members[i]->id == _Order.GuestOutCharacterId;
        ShowOnCard(*cards[i], isGuest ? guest : members[i]);
        cards[i]->SetGuest(isGuest);
    }
}

Shared<UserDataCharacter> QuestConfirmationMenu::KeptGuestCharacter() const
{
    if (!_OffersSupport || _Order.GuestPlayerId.empty())
        return nullptr;
    const Shared<UserDataSharedPlayer> lender = Users()->GetSharedPlayer(_Order.GuestPlayerId);
    // The id recorded at confirmation is compared with what the player lends now. If the lender
    // has switched characters since, the choice no longer holds and the result is null.
    if (!lender || !lender->HelperCharacter || lender->HelperCharacter->id != _Order.GuestCharacterId)
        return nullptr;
    const UserDataCharacters members = Members();
    const bool isShown = std::ranges::any_of(members, [this](const Shared<UserDataCharacter>& member) {
        return member && member->id == _Order.GuestOutCharacterId;
    });
    return isShown ? lender->HelperCharacter : nullptr;
}

engine::Task QuestConfirmationMenu::RequestAndSetSupportPlayer()
{
    // Raid helpers are requested by quest, ranking helpers by the raid event of the world, which
    // must be present in the ranking data. Other categories share the general list.
    if (_Order.QuestCategory == QUEST_CATEGORY::RAID)
        co_await Fetch(Users()->RequestUpdateRaidHelper(_Order.QuestId));
    else if (_Order.QuestCategory == QUEST_CATEGORY::RANKING)
        co_await Fetch(Users()->RequestUpdateRankingHelper(
            Users()->GetRankingWorldChunkData()->GetWorld(_Order.WorldId)->raid_event_id));
    else
        co_await Fetch(Users()->RequestUpdateQuestHelper());

    // The back button switches the list off; it comes back on here.
    QuestMenuInfiniteScroll->GetNode()->SetActive(true);
    QuestMenuInfiniteScroll->SetEnabled(true);
    QuestMenuSupportLimited->SetEnabled(true);
    // Read after the fetch, since an earlier count would be that of the former helpers.
    QuestMenuSupportLimited->max = static_cast<int>(Users()->GetHelpPlayers().size());
    QuestMenuSupportLimited->Category = _Order.QuestCategory;
    QuestMenuInfiniteScroll->SetPreAnchoredPosition(0.0f);
    QuestMenuPlayerList->SetList();
}

void QuestConfirmationMenu::_OnListClickCallback(const std::string& playerId)
{
    // Clicking the player already chosen releases them. Another player is merely a candidate:
    // _Order stays unchanged until the selector is confirmed, though the list already marks the
    // candidate.
    if (playerId == _Order.GuestPlayerId)
    {
        OnClickGuestReleaseCallback();
        return;
    }
    PlayDecide();
    _SelectedGuestPlayerId = playerId;
    CharacterStatusWindow->SetActive(true);
    _SetupSelectCharacter();
    QuestMenuPlayerList->SelectedId = playerId;
    QuestMenuPlayerList->SetSelected();
}

void QuestConfirmationMenu::_SetupSelectCharacter()
{
    DestroyChildren(QuestMenuSelectCharacterPageRoot);
    // Positions count from 1. This default preselects the last place; if the member replaced
    // before is found, its position wins.
    _SelectedPartyCharaPosition = DEFINES::PLAYER_PARTY_MEMBER_COUNT;
    std::vector<Ref<CharacterStatus>> pages;
    for (const Shared<UserDataCharacter>& member : Members())
    {
        pages.push_back(engine::Instantiate(SelectCharacterPageCharacterBasePrefab, QuestMenuSelectCharacterPageRoot));
        ShowOnCard(*pages.back(), member);
        // The page has just been added, so the size is its position from 1: the second member
        // gives 2, and the view moves to page 1.
        if (member->id == _Order.GuestOutCharacterId)
            _SelectedPartyCharaPosition = static_cast<int>(pages.size());
    }
    QuestMenuSelectCharacterScrollRect->SetContentItems(pages);
    QuestMenuSelectCharacterScrollRect->ChangePosition(_SelectedPartyCharaPosition - 1, true);
}

void QuestConfirmationMenu::OnSelectCharacterArrow(int step)
{
    QuestMenuSelectCharacterScrollRect->TurnPage(step);
}

void QuestConfirmationMenu::_UpdateSelectCharacter()
{
    const int position = QuestMenuSelectCharacterScrollRect->ShownPage() + 1;
    // Stores the new position and compares it with the old in one step, so the sound plays on a
    // change and not on each frame.
    if (std::exchange(_SelectedPartyCharaPosition, position) != position)
        PlaySound("system_swipe");
}

void QuestConfirmationMenu::OnClickChangeGuestCallback()
{
    PlayDecide();
    // The three ids are written together, as KeptGuestCharacter needs all of them to agree. The
    // position counts from 1, so 2 picks the member at index 1. The candidate must still be
    // lending a character here.
    _Order.GuestPlayerId = _SelectedGuestPlayerId;
    _Order.GuestCharacterId = Users()->GetSharedPlayer(_SelectedGuestPlayerId)->HelperCharacter->id;
    _Order.GuestOutCharacterId = Members().at(_SelectedPartyCharaPosition - 1)->id;
    _UpdateQuestMenu();
    CloseSelector();
}

void QuestConfirmationMenu::OnCancelGuestDecide()
{
    PlayCancel();
    // _Order was not touched by the selector, so closing it brings back the earlier choice, or
    // none.
    CloseSelector();
}

void QuestConfirmationMenu::OnClickGuestReleaseCallback()
{
    PlayCancel();
    DropGuest();
}

// Shared by the release button and by turning to another party, so it plays no sound itself. The
// ids go first, because both calls below read them.
void QuestConfirmationMenu::DropGuest()
{
    _Order.GuestPlayerId.clear();
    _Order.GuestCharacterId.clear();
    _Order.GuestOutCharacterId.clear();
    _UpdateQuestMenu();
    CloseSelector();
}

// Sets the release button and the list's mark from _Order, so callers must finish changing the
// choice first. After a cancel, this moves the mark from the candidate back to the confirmed
// player.
void QuestConfirmationMenu::CloseSelector()
{
    CharacterStatusWindow->SetActive(false);
    GuestReleaseButton->Interactable = !_Order.GuestPlayerId.empty();
    QuestMenuPlayerList->SelectedId = _Order.GuestPlayerId;
    QuestMenuPlayerList->SetSelected();
}
