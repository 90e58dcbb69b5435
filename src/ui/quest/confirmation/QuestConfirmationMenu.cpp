/*
 * Takes the last screen before a battle from the request to open it, through the server fetches
 * and the layout, to the player's decision. The request functions for a quest, a raid or a lobby
 * end in Open, which builds a fresh order and starts the _QuestOpen task; that task fetches what
 * the layout needs, fills the menu and only then shows its canvases. The decide button checks the
 * party against the quest's restriction and either sets the flag that the home polls or opens a
 * warning. Room buttons run the same check but hand the party number to a lobby callback instead.
 * _Order carries the choices between all these steps, so Open has to run before any of them.
 */
#include "ui/quest/confirmation/QuestConfirmationMenu.h"

#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/QuestTables.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/PartyMenuEditPartyPage.h"
#include "ui/event/defence_raid/DefenceRaidWidgets.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/SnapScrollRects.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/confirmation/PlayerList.h"
#include "ui/quest/confirmation/QuestSummary.h"
#include "userdata/UserDataUser.h"

using namespace quest_screens;

namespace quest_confirmation
{
/// How long after the back button the support list is emptied: the closing canvas still shows it until then.
constexpr float ListShutDelay = 0.2f;
} // namespace quest_confirmation

REFLECT(QuestConfirmationMenu, HudManagerBase,
        FIELDS(QuestMenuQuestName, QuestMenuNoContinueLabel, QuestMenuDifficulty, QuestMenuJobIcons, QuestMenuRaceIcons,
               PartyPageBasePrefab, PartyPageCharacterBasePrefab, QuestMenuPartyNumber, FixedPartyNumberColor,
               QuestMenuPartyScrollRect, QuestMenuPartyPageRoot, QuestMenuPartyArrows),
        FIELDS(QuestMenuPartyFrame, QuestMenuButtonFrame, QuestMenuSelectCharacterFrame,
               QuestMenuPartyFramePositionYNormalQuest, QuestMenuPartyFramePositionYDefenceRaidNormalQuest,
               QuestMenuPartyFramePositionYDefenceRaidBossQuest, QuestMenuButtonFramePositionYNormalQuest,
               QuestMenuButtonFramePositionYDefenceRaidNormalQuest, QuestMenuButtonFramePositionYDefenceRaidBossQuest),
        FIELDS(QuestMenuHelperFrame, QuestMenuPlayerList, QuestMenuScrollRect, QuestMenuInfiniteScroll,
               QuestMenuSupportLimited, DisableHelperText, GuestReleaseButton, CharacterStatusWindow,
               SelectCharacterPageCharacterBasePrefab, QuestMenuSelectCharacterScrollRect,
               QuestMenuSelectCharacterPageRoot),
        OPTIONAL_FIELDS(QuestMenuUseItemFrame, QuestMenuUseItemScrollRect, QuestMenuUseItemRoot, UseItemBase),
        FIELDS(QuestMenuDecideButton, CreateRoomNumberButton, CreateRoomRandomButton, RandomSearchStartButton,
               WarningText, WarningTextMulti, ViableJobRaceNames),
        METHODS(OnQuestMenuDecide, OnQuestMenuBack, OnCloseWarningQuestStartRestriction, OnCreateRoomNumber,
                OnCreateRoomRandom, OnRandomSearchStart, OnPartyArrow, OnSelectCharacterArrow,
                OnClickChangeGuestCallback, OnCancelGuestDecide, OnClickGuestReleaseCallback));

void QuestConfirmationMenu::OnCreated()
{
    QuestMenuPlayerList->OnClick.Add(this, &QuestConfirmationMenu::_OnListClickCallback);
}

// Page changes are noticed by polling here, not by events from the scroll views. While the
// selector window is up, it alone is polled, so the party underneath cannot change. A fixed party
// has one page and no selectable numbers, so there is nothing to poll.
void QuestConfirmationMenu::OnFrame()
{
    if (!CanvasOf(CanvasType::MENU)->IsRunning())
        return;
    if (CharacterStatusWindow->IsActiveSelf())
        _UpdateSelectCharacter();
    else if (!_Order.IsFixedParty)
        _UpdateCurrentPartyNumber();
}

void QuestConfirmationMenu::RequestStart(QUEST_CATEGORY category, int worldId, int areaId, int questId)
{
    Open(category, worldId, areaId, questId, ConfirmationMenuType::QUEST);
}

void QuestConfirmationMenu::RequestStartDefenceRaid(int worldId, int areaId, int questId, bool isBoss, int bossId)
{
    // The caller's flag decides the fight; the quest's own record decides whether its boost items are offered.
    const auto quest = Master().DefenceRaidQuestData().GetData(questId);
    // The flag and the record can differ. With isBoss true and a record whose is_boss is false,
    // the category is DEFENCE_RAID_BOSS but the layout is DEFENCE_RAID_QUEST, so the item frame
    // stays hidden. A missing record gives that layout too.
    const ConfirmationMenuType layout =
        quest && quest->is_boss ? ConfirmationMenuType::DEFENCE_RAID_BOSS : ConfirmationMenuType::DEFENCE_RAID_QUEST;
    Open(isBoss ? QUEST_CATEGORY::DEFENCE_RAID_BOSS : QUEST_CATEGORY::DEFENCE_RAID_QUEST, worldId, areaId, questId,
         layout);
    // Set after Open, which replaces the whole order and would wipe an id stored earlier.
    _Order.DefenceRaidBossId = bossId;
}

void QuestConfirmationMenu::RequestStartMulti(int worldId, int areaId, int questId, Lobby lobby)
{
    // Stored first because the layout below is chosen from _Lobby; the parameter has been moved
    // from and must not be read again.
    _Lobby = std::move(lobby);
    Open(QUEST_CATEGORY::MULTI, worldId, areaId, questId,
         _Lobby.IsJoin ? ConfirmationMenuType::MULTI_GUEST : ConfirmationMenuType::MULTI_HOST);
}

void QuestConfirmationMenu::Open(QUEST_CATEGORY category, int worldId, int areaId, int questId,
                                 ConfirmationMenuType layout)
{
    // The support player chosen before stays chosen until it is released or the party is swiped away. An opening
    // without the support list (a defence raid, a fixed party) keeps it for a later one, but does not lend it.
    const QuestOrder kept = std::exchange(_Order, {});
    // These three fields are all that survives. The party number, the raid boss id and the boost
    // item choices of the last opening fall back to their defaults.
    _Order.GuestPlayerId = kept.GuestPlayerId;
    _Order.GuestCharacterId = kept.GuestCharacterId;
    _Order.GuestOutCharacterId = kept.GuestOutCharacterId;
    _Order.QuestCategory = category;
    _Order.WorldId = worldId;
    _Order.AreaId = areaId;
    _Order.QuestId = questId;
    // HasFixedParty reads the category and quest id from _Order, so both must be in place by now,
    // and the support flag below depends on its answer.
    _Order.IsFixedParty = HasFixedParty();
    _OffersSupport = layout == ConfirmationMenuType::QUEST && !_Order.IsFixedParty;
    _Restriction = {category, questId};
    // Without this, a poll during the fetches would still see the decision of the previous
    // opening.
    ClearDecided();
    // Reopening soon after the back button must cancel the delayed emptying. If back is pressed at
    // 0 s and the menu is reopened at 0.1 s, the old task would otherwise clear the list at 0.2 s,
    // perhaps after it had been refilled.
    StopTask("DisableInfiniteScroll");
    // An earlier opening may still be waiting for the server; left running, it would lay out the
    // menu for its own layout over the new order.
    StopTask("_QuestOpen");
    StartTask(_QuestOpen(layout), "_QuestOpen");
}

// Only these two categories are looked up in the event quest table. A quest without a record there
// counts as having no fixed party.
bool QuestConfirmationMenu::HasFixedParty() const
{
    if (_Order.QuestCategory != QUEST_CATEGORY::EVENT && _Order.QuestCategory != QUEST_CATEGORY::DUNGEON_OLD)
        return false;
    const auto quest = Master().QuestEventQuestData().GetData(_Order.QuestId);
    return quest && quest->is_fixed_party;
}

engine::Task QuestConfirmationMenu::_QuestOpen(ConfirmationMenuType layout)
{
    co_await Fetch(Users()->RequestUpdateUserPartialData());
    // With a login bonus waiting, the opening ends here without showing a canvas. The dialog's
    // callback holds its own reference to the menu and relaunches the game from there.
    if (Users()->HasUnreceivedLoginBonus())
    {
        const auto relaunch = [self = Ref<QuestConfirmationMenu>(this)] { self->StartTask(Relaunch()); };
        SharedDialog()->RequestStart("日付更新のため一度タイトルに戻ります。", false, relaunch, nullptr, "確認");
        co_return;
    }

    // The setup below reads the fetched data, so the fetch has to finish first: Members needs the
    // fixed party, and a kept support choice is checked against the refreshed players. Defence
    // raids and multiplayer openings need neither.
    if (_Order.IsFixedParty)
        co_await Fetch(Users()->RequestUpdateFixedPartyList(_Order.QuestId));
    else if (layout == ConfirmationMenuType::QUEST)
        co_await RequestAndSetSupportPlayer();
    _SetupQuestMenu();
    if (layout == ConfirmationMenuType::DEFENCE_RAID_BOSS || layout == ConfirmationMenuType::DEFENCE_RAID_QUEST)
        _SetupUseItems();
    PlaceFrames(layout);
    ViewSetActiveControl(layout);
    // Shown last, so the player doesn't see the former quest's contents while the fetches run. The
    // warning canvases are left out and open only when a check fails.
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::MENU});
}

void QuestConfirmationMenu::_SetupQuestMenu()
{
    // An unknown quest falls back to a default summary, so the labels are overwritten in that case
    // too and do not keep the previous quest's text.
    const QuestSummary quest = QuestSummary::Of(_Order.QuestCategory, _Order.QuestId).value_or(QuestSummary());
    QuestMenuQuestName->SetText(quest.Name);
    QuestMenuDifficulty->SetText(quest.Difficulty);
    QuestMenuNoContinueLabel->SetActive(!quest.IsContinuable);
    _Restriction.SetRestrictionJobAndRaceIcons(QuestMenuJobIcons, QuestMenuRaceIcons);
    parts::Show(QuestMenuInfiniteScroll, !_Order.IsFixedParty);
    parts::Show(DisableHelperText, _Order.IsFixedParty);
    // Has to come before the support check below: it settles the party number, and with it the
    // members among whom the replaced one is looked for.
    _SetupPartySelect();
    if (_OffersSupport)
    {
        // A kept choice whose lender has gone, lends another character now, or whose member is not in the party shown
        // would be refused at the start: it gives way to no support player.
        if (!_Order.GuestPlayerId.empty() && !KeptGuestCharacter())
        {
            _Order.GuestPlayerId.clear();
            _Order.GuestCharacterId.clear();
            _Order.GuestOutCharacterId.clear();
        }
        _UpdateQuestMenu();
    }
    CloseSelector();
}

// One row for each of the raid's three boost items; the home reads their switches when the fight starts.
void QuestConfirmationMenu::_SetupUseItems()
{
    DestroyChildren(QuestMenuUseItemRoot);
    // Reset before the early return, so that a raid without an event record leaves null
    // references, which the decide button reads as items not used, and not references to the
    // destroyed rows.
    UseItemAttack = UseItemDefence = UseItemMana = nullptr;
    const auto event = Master().GetDefenceRaidDefenceRaidByWorldId(_Order.WorldId);
    if (!event || !UseItemBase || !QuestMenuUseItemRoot)
        return;
    const auto row = [this](int itemId) {
        const Ref<DefenceRaidUseItemStatus> made = engine::Instantiate(UseItemBase, QuestMenuUseItemRoot);
        made->GetNode()->SetActive(true);
        made->SetStatus(itemId);
        return made;
    };
    UseItemAttack = row(event->attack_up_item_id);
    UseItemDefence = row(event->defence_up_item_id);
    UseItemMana = row(event->mana_full_item_id);
    if (QuestMenuUseItemScrollRect)
        QuestMenuUseItemScrollRect->SetVerticalNormalizedPosition(1.0f);
}

// Buttons follow the layout: a host gets the two room buttons, a guest the random search, anyone
// else the decide button. A fixed-party quest also has the QUEST layout, so its helper frame stays
// up while _SetupQuestMenu swaps the list for the disabled text.
void QuestConfirmationMenu::ViewSetActiveControl(ConfirmationMenuType layout)
{
    parts::Show(QuestMenuUseItemFrame, layout == ConfirmationMenuType::DEFENCE_RAID_BOSS);
    const bool isHost = layout == ConfirmationMenuType::MULTI_HOST;
    const bool isGuest = layout == ConfirmationMenuType::MULTI_GUEST;
    parts::Show(QuestMenuHelperFrame, layout == ConfirmationMenuType::QUEST);
    parts::Show(QuestMenuDecideButton, !isHost && !isGuest);
    parts::Show(CreateRoomNumberButton, isHost);
    parts::Show(CreateRoomRandomButton, isHost);
    parts::Show(RandomSearchStartButton, isGuest);
}

void QuestConfirmationMenu::PlaceFrames(ConfirmationMenuType layout)
{
    // These starting values serve the raid's normal quest and also both multiplayer layouts, which
    // have no heights of their own.
    float partyY = QuestMenuPartyFramePositionYDefenceRaidNormalQuest;
    float buttonY = QuestMenuButtonFramePositionYDefenceRaidNormalQuest;
    if (layout == ConfirmationMenuType::QUEST)
    {
        partyY = QuestMenuPartyFramePositionYNormalQuest;
        buttonY = QuestMenuButtonFramePositionYNormalQuest;
    }
    else if (layout == ConfirmationMenuType::DEFENCE_RAID_BOSS)
    {
        partyY = QuestMenuPartyFramePositionYDefenceRaidBossQuest;
        buttonY = QuestMenuButtonFramePositionYDefenceRaidBossQuest;
    }
    // The button frame and the selector take over the party frame's x, so the frames stay in one
    // column and only the heights differ by layout.
    const float x = QuestMenuPartyFrame->AnchoredPosition.x;
    QuestMenuPartyFrame->AnchoredPosition.y = partyY;
    QuestMenuButtonFrame->AnchoredPosition = {x, buttonY};
    // Only an ordinary quest can borrow a support character, whose selector covers the party pages.
    if (layout == ConfirmationMenuType::QUEST)
        QuestMenuSelectCharacterFrame->AnchoredPosition = {x, partyY};
}

// Once a decision stands, further presses do nothing until ClearDecided. A refused party leaves
// the flag false and the button usable, so the player can change the party and try again.
void QuestConfirmationMenu::OnQuestMenuDecide()
{
    if (_IsDecided)
        return;
    PlaySound("system_decide_03");
    _IsDecided = CheckParty(false);
    QuestMenuDecideButton->Interactable = !_IsDecided;
    // Tested by category and not by layout, unlike the visibility of the item frame. A row that
    // was not made counts as unused.
    if (_IsDecided && _Order.QuestCategory == QUEST_CATEGORY::DEFENCE_RAID_BOSS)
    {
        _Order.UseItemAttack = UseItemAttack && UseItemAttack->IsUse();
        _Order.UseItemDefence = UseItemDefence && UseItemDefence->IsUse();
        _Order.UseItemMana = UseItemMana && UseItemMana->IsUse();
    }
}

// Strips the support player from a copy; _Order itself keeps it, so that a later opening with the
// support list can offer the same choice again.
QuestOrder QuestConfirmationMenu::Order() const
{
    QuestOrder order = _Order;
    if (!_OffersSupport)
    {
        order.GuestPlayerId.clear();
        order.GuestCharacterId.clear();
        order.GuestOutCharacterId.clear();
    }
    return order;
}

void QuestConfirmationMenu::ClearDecided()
{
    _IsDecided = false;
    QuestMenuDecideButton->Interactable = true;
}

// The menu closes before the callback receives the party number, and _IsDecided stays false, so
// the home's poll does not take this for a battle start. The lobby must fill the callbacks its
// buttons use, since calling an empty std::function throws.
void QuestConfirmationMenu::EnterRoom(const std::function<void(int)>& enter)
{
    if (!CheckParty(true))
        return;
    RequestEnd();
    enter(_Order.PartyNumber);
}

bool QuestConfirmationMenu::CheckParty(bool isMulti)
{
    // The numbered party that the start names, also when the quest is fought with a fixed party: that party comes
    // from the server with the quest, and the numbered one is what the server musters and admits. Each of its members
    // counts, the one that a support character replaces too.
    if (_Restriction.CheckQuestStartRestriction(User().GetPartyCharacters(_Order.PartyNumber), isMulti) &&
        IsSupportCharacterAdmitted(isMulti))
        return true;
    FillWarning(isMulti);
    _RequestStart({CanvasType::WARNING_QUEST_START_RESTRICTION, CanvasType::WARNING_BG});
    return false;
}

// The names come from _Restriction, which must already be set for the quest in question, either by
// Open or by RequestStartSearchStartWarning.
void QuestConfirmationMenu::FillWarning(bool isMulti)
{
    ViableJobRaceNames->SetText(_Restriction.ViableJobRaceNames());
    parts::Show(WarningText, !isMulti);
    parts::Show(WarningTextMulti, isMulti);
}

// Bypasses Open: _Order stays as it was, while _Restriction now belongs to the multiplayer quest.
// ROOT and BG are opened as well because the menu that normally brings them is not.
void QuestConfirmationMenu::RequestStartSearchStartWarning(int questId, std::function<void()> onClose)
{
    _OtherRequestStartEnd = std::move(onClose);
    _Restriction = {QUEST_CATEGORY::MULTI, questId};
    FillWarning(true);
    _RequestStart(
        {CanvasType::ROOT, CanvasType::BG, CanvasType::WARNING_QUEST_START_RESTRICTION, CanvasType::WARNING_BG});
}

void QuestConfirmationMenu::OnCloseWarningQuestStartRestriction()
{
    PlayCancel();
    // Over the menu, only the warning's own canvases go and the player returns to the party
    // choice. For a warning shown alone, everything closes, its ROOT and BG included.
    if (CanvasOf(CanvasType::MENU)->IsBusy())
        _RequestEnd({CanvasType::WARNING_QUEST_START_RESTRICTION, CanvasType::WARNING_BG});
    else
        RequestEnd();
    // The stored callback is emptied before it is called, so it runs once, and a callback that
    // opens another warning can store a new one without losing it.
    if (const auto onClose = std::exchange(_OtherRequestStartEnd, nullptr))
        onClose();
}

// The chosen support player is not dropped here, so it is still there at the next opening. The
// task has a name so that Open can stop it.
void QuestConfirmationMenu::OnQuestMenuBack()
{
    PlayCancel();
    RequestEnd();
    StopTask("DisableInfiniteScroll");
    StartTask(DisableInfiniteScroll(), "DisableInfiniteScroll");
}

engine::Task QuestConfirmationMenu::DisableInfiniteScroll()
{
    co_await engine::Seconds(quest_confirmation::ListShutDelay);
    QuestMenuScrollRect->SetVerticalNormalizedPosition(1.0f);
    QuestMenuInfiniteScroll->Clear();
    // RequestAndSetSupportPlayer switches these components and the list's node on again; a new
    // step here that disables something needs its counterpart there.
    QuestMenuSupportLimited->SetEnabled(false);
    QuestMenuInfiniteScroll->Clear();
    QuestMenuInfiniteScroll->SetEnabled(false);
    QuestMenuInfiniteScroll->GetNode()->SetActive(false);
}
