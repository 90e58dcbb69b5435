/*
 * Runs the multiplayer room: it builds four party cards and four player panels, redraws them from
 * the lobby assistant and the session, and passes on the presses for getting ready, starting,
 * recruiting and leaving. _SetupRoomWidgets has to run first, because it fills the card and panel
 * lists and finds the assistant that most other methods dereference. _SetupRoomLayout then fills
 * in the quest and the cards and ends in _UpdateRoomLayout, which the assistant also gets as a
 * callback. A battle starts through StartBattle on the host and JoinBattle on a guest, and both
 * fall back to _OnError, which returns to the top page.
 */
#include "engine/math/Color.h"
#include "engine/platform/Device.h"
#include "engine/platform/Strings.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widgets.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/multi/MultiManager.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/multi/MultiMenuAssistant.h"
#include "ui/multi/MultiQuestMenu.h"
#include "ui/multi/MultiRectPlayer.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/confirmation/HudHomeQuestRestriction.h"
#include "ui/quest/confirmation/QuestSummary.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

#include <map>

using namespace quest_screens;
using Canvas = MultiQuestMenu::CanvasType;

namespace multi_quest_menu_room
{
constexpr float PanelFadeSeconds = 0.3f;

// Channels run from 0 to 1. An index outside 0 to 3, such as the -1 that PlayerBgColorIndex starts
// with, gives opaque black.
engine::Color PanelColor(int index)
{
    switch (index)
    {
    case 0: return {1, 0.207f, 0.207f, 1};
    case 1: return {0.218f, 0.48f, 1, 1};
    case 2: return {1, 0.921f, 0.324f, 1};
    case 3: return {0, 0.78f, 0, 1};
    default: return {0, 0, 0, 1};
    }
}

// Falls back to ButtonInstance() when Instance() is null. Callers dereference the result without a
// check, so one of the two must exist while the room is in use.
Ref<MultiManager> Session()
{
    return MultiManager::Instance() ? MultiManager::Instance() : MultiManager::ButtonInstance();
}
} // namespace multi_quest_menu_room

using multi_quest_menu_room::Session;

// Appends to the lists without clearing them, so a second call would add four more cards and
// panels. Creation order matters: card n stands for party position n, and panel n for room slot n,
// both counted from 0.
void MultiQuestMenu::_SetupRoomWidgets()
{
    for (int index = 0; index < 4; ++index)
    {
        const Ref<CharacterStatus> card = engine::Instantiate(EditPartyButtonMaster, RectParty);
        card->GetNode()->SetActive(true);
        card->SetIndex(index);
        _RoomPartyMemberStatuses.push_back(card);

        const Ref<MultiRectPlayer> panel = engine::Instantiate(MultiRectPlayerModel, RectPlayer);
        panel->GetNode()->SetActive(true);
        // The connector is optional in the template; where there is one, it gets the slot number
        // of its panel.
        if (const Ref<MultiRawImageConnector> connector =
                panel->GetNode()->GetComponentInChildren<MultiRawImageConnector>())
            connector->Index = index;
        // The index is captured by value, so each panel reports its own slot after the loop has
        // moved on.
        panel->SetOnDetail([self = Ref<MultiQuestMenu>(this), index] { self->OnCallBackRoomCharacterDetail(index); });
        _MultiRectPlayers.push_back(panel);
        _MultiRectPlayersBgList.push_back(panel->ImageBg);
    }
    if (!_Assistant)
        _Assistant = GetNode()->GetComponent<MultiMenuAssistant>();
    const Ref<MultiQuestMenu> self = this;
    _Assistant->_InitializeParameter();
    // In order: a guest's entry into the battle, two events that both just redraw the room, and
    // the failure path.
    _Assistant->Setup([self] { self->JoinBattle(); }, [self] { self->_UpdateRoomLayout(); },
                      [self] { self->_UpdateRoomLayout(); }, [self] { self->_OnError(); });
}

// Gives an empty list until the assistant has been found, so callers must not assume four entries.
std::vector<int64_t> MultiQuestMenu::RoomPlayerIdsInSlot() const
{
    return _Assistant ? _Assistant->PlayerIdsInSlot() : std::vector<int64_t>();
}

std::vector<int> MultiQuestMenu::RoomPartyPositionInSlot() const
{
    return _Assistant ? _Assistant->PartyPositionInSlot() : std::vector<int>();
}

// Fills in what depends on the quest and on the player's party, then leaves everything that
// changes while waiting to _UpdateRoomLayout. It can run again on the same cards, so each branch
// below sets the card's callback anew.
void MultiQuestMenu::_SetupRoomLayout()
{
    RoomRoomNo->SetText(_Assistant->RoomNumber());
    // A quest that has no summary yields a default one, so the labels are still overwritten
    // instead of keeping the previous room's text.
    const QuestSummary quest = QuestSummary::Of(QUEST_CATEGORY::MULTI, _Assistant->QuestId()).value_or(QuestSummary());
    QuestMenuQuestName->SetText(quest.Name);
    parts::Show(NoContinueRoomImage, !quest.IsContinuable);
    QuestMenuDifficulty->SetText(quest.Difficulty);
    const HudHomeQuestRestriction restriction(QUEST_CATEGORY::MULTI, _Assistant->QuestId());
    restriction.SetRestrictionJobAndRaceIcons(RoomJobIcons, RoomRaceIcons);
    const Ref<MultiQuestMenu> self = this;
    for (int index = 0; index < std::ssize(_RoomPartyMemberStatuses); ++index)
    {
        const Ref<CharacterStatus>& card = _RoomPartyMemberStatuses[index];
        // Party characters are counted from 1 but cards from 0: card 0 shows party character 1.
        const Shared<UserDataCharacter> character = User().GetPartyCharacter(index + 1);
        if (!character)
        {
            card->ClearCharacter();
            // An empty callback replaces the one from an earlier layout, which would otherwise
            // still select a character from an empty card.
            card->SetButtonCallback(CharacterStatus::Callback());
            continue;
        }
        card->SetCharacter(character);
        if (restriction.CheckRestriction(*character))
            card->SetButtonCallback(
                CharacterStatus::Callback([self](const std::string& id) { self->OnCallbackRoomPartyMember(id); }));
        else
        {
            // A character that the quest does not admit stays visible but cannot be chosen, since
            // its card gets an empty callback.
            card->SetRestricted();
            card->SetButtonCallback(CharacterStatus::Callback());
        }
    }
    _UpdateRoomLayout();
}

// Redraws the room from the current state and keeps none of its own, so it can be called after any
// change. For the host, exactly one of NotActiveButton and RoomStartBattle shows, and exactly one
// of Online and Onlined; a guest sees none of the four.
void MultiQuestMenu::_UpdateRoomLayout()
{
    const bool isHost = _Assistant->IsRoomCreator();
    const bool isValid = _Assistant->IsPartyPositionInSlotValid();
    parts::Show(Guest, !isHost);
    // Only the host starts the battle; a guest's start would run the host's side of it.
    parts::Show(NotActiveButton, isHost && !isValid);
    parts::Show(RoomStartBattle, isHost && isValid);
    parts::Show(recruitLine, false);
    parts::Show(Onlined, isHost && _Assistant->IsRoomOpened());
    parts::Show(Online, isHost && !_Assistant->IsRoomOpened());
    // These positions count from 0 like the cards: {0, 2} marks the first and third card as
    // selected.
    const std::vector<int>& chosen = _Assistant->MainPartyPositions();
    for (int index = 0; index < std::ssize(_RoomPartyMemberStatuses); ++index)
        _RoomPartyMemberStatuses[index]->SetSelected(std::ranges::count(chosen, index) > 0);

    const int64_t own = User().player->short_id;
    // Ready marks are keyed by player id because the session's member list is not read in slot
    // order; the loop over the slots looks them up by id.
    std::map<int64_t, bool> ready;
    bool isOwnReady = false;
    for (const auto& member : Session()->getUserInfo())
    {
        ready[member->shortId] = member->isReady;
        isOwnReady = isOwnReady || (member->shortId == own && member->isReady);
    }
    const std::vector<int64_t> slots = _Assistant->PlayerIdsInSlot();
    const std::vector<int>& positions = _Assistant->PartyPositionInSlot();
    for (int slot = 0; slot < std::ssize(_MultiRectPlayers) && slot < std::ssize(slots); ++slot)
    {
        MultiRectPlayer& panel = *_MultiRectPlayers[slot];
        const int64_t id = slots[slot];
        // The position list may be shorter than the slot list; a slot beyond its end counts as
        // having no character chosen.
        const int position = slot < std::ssize(positions) ? positions[slot] : -1;
        // An id of -1 marks a slot without a player, so there is no character or ready mark to
        // look up.
        if (id == -1)
        {
            panel.SetRecruiting();
            continue;
        }
        // These two flags decide the panel's final state after the ready mark: a shown character
        // stays, a missing player keeps the removing state, and the rest go back to recruiting.
        bool isShown = false;
        bool isMissing = false;
        if (id == own)
        {
            panel.SetPlayer(User().player);
            const auto character = position >= 0 ? User().GetPartyCharacter(position + 1) : nullptr;
            if (character)
            {
                panel.SetCharacter(character, User().GetCharacterEquipments(character->id));
                isShown = true;
            }
            else
                panel.UnSetCharacter();
        }
        else if (const Shared<UserDataSharedPlayer> other = Users()->GetSharedPlayer(id); !other)
        {
            // The slot still names a player whose shared data cannot be found.
            panel.SetRemoving();
            isMissing = true;
        }
        else if (position >= 0 && position < std::ssize(other->PartyCharacters) && other->PartyCharacters[position])
        {
            panel.SetPlayer(other->Player);
            const auto& character = other->PartyCharacters[position];
            panel.SetSharedCharacter(character, other->GetCharacterEquipments(character->id));
            isShown = true;
        }
        else
            panel.UnSetCharacter();
        if (const auto found = ready.find(id); found != ready.end())
        {
            if (found->second)
                panel.OnReady();
            else
                panel.OnUnReady();
        }
        // This comes after the ready mark on purpose, so a member without a usable character ends
        // in the recruiting state whether ready or not.
        if (!isShown && !isMissing)
            panel.SetRecruiting();
    }
    // A guest sees either the ready button or, once ready, the reselect button with the inactive
    // background. The host sees none of them, as the host starts the battle instead.
    parts::Show(RoomReady, !isOwnReady && !isHost);
    parts::Show(ReSelect, isOwnReady && !isHost);
    parts::Show(NotActiveBg, isOwnReady && !isHost);
    // The host's question whether to start without everyone ready no longer holds once the last member is ready:
    // it goes away, and the start button now starts at once.
    if (isHost && CanvasOf(Canvas::CONFIRM_BATTLE)->IsStartingOrRunning() && !_IsAnyOtherMemberUnready())
        _RequestEnd({Canvas::FILL_BG, Canvas::CONFIRM_BATTLE});
}

// The player's own entry is skipped, so a host never waits on their own ready mark. With no other
// members the answer is false, which is why OnRoomStartBattle checks the player count first.
bool MultiQuestMenu::_IsAnyOtherMemberUnready() const
{
    const int64_t own = User().player->short_id;
    return std::ranges::any_of(Session()->getUserInfo(),
                               [own](const auto& member) { return member->shortId != own && !member->isReady; });
}

void MultiQuestMenu::OnRoomReady(bool isReady)
{
    PlayDecide();
    Session()->GameReady(isReady);
}

// The checks go from blocking to optional. Too few players or a missing character choice ends in a
// dialog and no start, while unready members only bring up a question that OnConfirmStartBattle
// can answer with a start.
void MultiQuestMenu::OnRoomStartBattle()
{
    const Ref<Dialog> dialog = SharedDialog();
    if (_Assistant->PlayerCount() < 2)
    {
        PlayDecide();
        dialog->RequestStart("キャラクターを選択してください。", "OK", "", false, {}, {}, "出発できません");
        return;
    }
    if (!_Assistant->IsPartyPositionInSlotValid())
    {
        PlayDecide();
        dialog->RequestStart("キャラクターが選択されていない \nプレイヤーがいます。", "OK", "", false, {}, {},
                             "出発できません");
        return;
    }
    if (_IsAnyOtherMemberUnready())
    {
        PlayDecide();
        _RequestStart({Canvas::FILL_BG, Canvas::CONFIRM_BATTLE});
        return;
    }
    PlaySound("system_decide_03");
    // The cover goes up before the request is made and stays up while the answer is pending;
    // _OnError takes it down if the start fails.
    parts::Show(MultiRoomFillImage, true);
    StartBattle();
}

void MultiQuestMenu::OnConfirmStartBattle()
{
    PlaySound("system_decide_03");
    _RequestEnd({Canvas::FILL_BG, Canvas::CONFIRM_BATTLE});
    parts::Show(MultiRoomFillImage, true);
    StartBattle();
}

void MultiQuestMenu::OnConfirmBack()
{
    PlayCancel();
    _RequestEnd({Canvas::FILL_BG, Canvas::CONFIRM_BATTLE});
}

// Shared by the direct start and the confirmed one. The flag is set before the assistant is asked,
// so a second press during the wait returns at once and sends no second request.
void MultiQuestMenu::StartBattle()
{
    if (_IsRoomStartBattle)
        return;
    _IsRoomStartBattle = true;
    _RequestStart(Canvas::START_BATTLE_NOTIFICATION);
    const Ref<MultiQuestMenu> self = this;
    // The decision flag, which IsBattleStartDecided exposes, turns true only in the success
    // callback, not when the button is pressed.
    _Assistant->HostStartBattle([self] { self->_IsStartBattleDecided = true; }, [self] { self->_OnError(); });
}

// Called by the assistant, not by a button, so the guest may be doing something else at that
// moment; an open character detail is therefore closed before the start notification appears.
void MultiQuestMenu::JoinBattle()
{
    PlaySound("system_decide_03");
    _IsRoomStartBattle = true;
    if (const Ref<CharacterStatusMenu> detail = CommonHudManager::Instance()->CharacterStatusMenu(); detail)
        detail->RequestEnd();
    parts::Show(MultiRoomFillImage, true);
    _RequestStart(Canvas::START_BATTLE_NOTIFICATION);
    const Ref<MultiQuestMenu> self = this;
    _Assistant->GuestStartBattle([self] { self->_IsStartBattleDecided = true; }, [self] { self->_OnError(); });
}

void MultiQuestMenu::OnRoomStartOnline()
{
    PlayDecide();
    _RequestStart({Canvas::FILL_BG, Canvas::ON_LINE});
}

void MultiQuestMenu::OnStartOnlineBack()
{
    PlayCancel();
    _RequestEnd({Canvas::FILL_BG, Canvas::ON_LINE});
}

void MultiQuestMenu::OnStartOnlineDecide()
{
    PlayDecide();
    _Assistant->OpenRandomMatching();
    _RequestEnd({Canvas::FILL_BG, Canvas::ON_LINE});
    // The buttons are switched here at once; the next _UpdateRoomLayout sets them again from
    // IsRoomOpened().
    parts::Show(Onlined, true);
    parts::Show(Online, false);
}

void MultiQuestMenu::OnRoomCancelOnline()
{
    _RequestStart({Canvas::FILL_BG, Canvas::CANCEL_ON_LINE});
}

void MultiQuestMenu::OnCancelOnlineBack()
{
    _RequestEnd({Canvas::FILL_BG, Canvas::CANCEL_ON_LINE});
}

void MultiQuestMenu::OnCancelOnlineDecide()
{
    _RequestEnd({Canvas::FILL_BG, Canvas::CANCEL_ON_LINE});
    parts::Show(Onlined, false);
    parts::Show(Online, true);
}

void MultiQuestMenu::OnRoomExit()
{
    PlayCancel();
    parts::Show(MultiRoomFillImage, true);
    const Ref<MultiQuestMenu> self = this;
    // The page changes only once the assistant reports back. Until then the cover stays over the
    // room.
    _Assistant->LeaveRoom([self] {
        parts::Show(self->MultiRoomFillImage, false);
        self->_HomeDock->UnhideMenu();
        self->_RequestStartAndEnd(Canvas::TOP, Canvas::ROOM);
    });
}

// Common end of a failed host or guest start and of the assistant's own errors. It can strike
// while any room window is open, so the room's overlays are closed along with the room.
void MultiQuestMenu::_OnError()
{
    _HomeDock->UnhideMenu();
    // A failed start must not leave its cover over the next room.
    parts::Show(MultiRoomFillImage, false);
    _RequestStartAndEnd(Canvas::TOP, {Canvas::ROOM, Canvas::FILL_BG, Canvas::START_BATTLE_NOTIFICATION, Canvas::ON_LINE,
                                      Canvas::CANCEL_ON_LINE, Canvas::CONFIRM_BATTLE});
    StartTask(_ReviewAfterRefusal(), "_ReviewAfterRefusal");
}

// Returns at once for errors other than a refused start, so those cost no extra request for the
// player's data.
engine::Task MultiQuestMenu::_ReviewAfterRefusal()
{
    if (!_Assistant->IsStartRefused())
        co_return;
    // The server may have turned the start down for what the game's copy of the player does not show yet (a box
    // filled on another device): that copy is read again, so that the top page warns before the next room is joined.
    ShowSpinner(true);
    co_await Answered(Users()->RequestUpdateUserData());
    ShowSpinner(false);
    _CheckEquipmentOver();
}

// Only the part after `share` is encoded. With base "B" and room "123", the text
// "B/line?mqrno=123" is appended as "B%2Fline%3Fmqrno%3D123".
std::string MultiQuestMenu::InvitationUrl(const std::string& share, const std::string& base,
                                          const std::string& roomNumber)
{
    // The address goes inside the share link's query, so all but the unreserved characters are encoded.
    return share + engine::EscapeUrl(engine::Format("{}/line?mqrno={}", base, roomNumber));
}

void MultiQuestMenu::OnRoomLine()
{
    // The platform opens the address itself; it never passes through a shell.
    engine::Device::OpenUrl(
        InvitationUrl(ShareTextAddress, PacketSystem::Instance()->RuntimeUrlBase(), _Assistant->RoomNumber()));
}

// Turns the card's character id into a party position counted from 0: the third member gives 2,
// and an id no longer in the party gives -1. Empty party places are skipped by the null check but
// still count towards the position.
void MultiQuestMenu::OnCallbackRoomPartyMember(const std::string& characterId)
{
    PlayDecide();
    const UserDataCharacters party = User().GetPartyCharacters();
    const auto found =
        std::ranges::find_if(party, [&](const auto& member) { return member && member->id == characterId; });
    _Assistant->ChangeCharacterSelect(found == party.end() ? -1 : static_cast<int>(found - party.begin()));
}

// Opens the details of the character in a slot, from the player's own data or from another
// member's shared data. Each early return comes before the sound, so a press that opens nothing
// stays silent.
void MultiQuestMenu::OnCallBackRoomCharacterDetail(int slot)
{
    if (_Assistant->IsSessionLocked())
        return;
    const std::vector<int64_t> slots = _Assistant->PlayerIdsInSlot();
    const std::vector<int>& positions = _Assistant->PartyPositionInSlot();
    // The lists can be shorter than the four panels, so both lengths are checked before either is
    // indexed.
    if (slot >= std::ssize(slots) || slot >= std::ssize(positions) || slots[slot] == -1 || positions[slot] == -1)
        return;
    const Ref<CharacterStatusMenu> detail = CommonHudManager::Instance()->CharacterStatusMenu();
    if (slots[slot] == User().player->short_id)
    {
        const auto character = User().GetPartyCharacter(positions[slot] + 1);
        if (!character)
            return;
        PlayDecide();
        detail->RequestStart(character, false);
        return;
    }
    const Shared<UserDataSharedPlayer> other = Users()->GetSharedPlayer(slots[slot]);
    if (!other)
        return;
    PlayDecide();
    detail->RequestStart(other, positions[slot]);
}

// Repeating the current index does nothing, so a caller may set the colour repeatedly without
// restarting the fade. An inactive menu gets the colour directly, as there is nothing to animate.
void MultiQuestMenu::SetPanelColor(int slot, int colorIndex)
{
    if (slot < 0 || slot >= std::ssize(PlayerBgColorIndex) || slot >= std::ssize(_MultiRectPlayersBgList) ||
        PlayerBgColorIndex[slot] == colorIndex)
        return;
    const engine::Color to = multi_quest_menu_room::PanelColor(colorIndex);
    if (GetNode()->IsActive())
        StartTask(FadePanel(slot, to));
    else
        _MultiRectPlayersBgList[slot]->Color = to;
    // Records the target colour as soon as the fade begins, not when it ends.
    PlayerBgColorIndex[slot] = colorIndex;
}

engine::Task MultiQuestMenu::FadePanel(int slot, engine::Color to)
{
    const Ref<engine::Image> image = _MultiRectPlayersBgList[slot];
    const engine::Color from = image->Color;
    float timer = 0;
    // The loop also ends when the menu is deactivated mid-fade; the assignment after it then jumps
    // to the final colour.
    while (timer < multi_quest_menu_room::PanelFadeSeconds && GetNode()->IsActive())
    {
        timer += engine::Time::Delta();
        // Halfway, at 0.15 of 0.3 seconds, the ratio is 0.5. The last frame can overshoot, as 0.32
        // seconds gives more than 1, so the exact colour is set after the loop.
        image->Color = engine::Lerp(from, to, timer / multi_quest_menu_room::PanelFadeSeconds);
        co_await engine::NextFrame();
    }
    image->Color = to;
}
