/*
 * Drives a sudden multiplayer quest from the explanation through the room to the results by
 * starting and ending canvases. A host goes from INFO straight to CreateRoom, a guest passes the
 * ROOM_NO keypad to JoinRoom, and both arrive at ROOM. Room work goes to the MultiMenuAssistant,
 * whose callbacks move the canvases on or raise the flags for a battle decided or canceled;
 * OnEndingOk raises the one for a finished result. The RequestStart openings run _Setup first,
 * because the later handlers use _Assistant without checking it, and they lower the flags left by
 * the last run.
 */
#include "ui/multi/SuddenMultiQuestMenu.h"

#include "engine/platform/Device.h"
#include "engine/platform/Strings.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/multi/MultiMenuAssistant.h"
#include "ui/quest/QuestScreens.h"

REFLECT_ENUM(SuddenMultiQuestMenu::CanvasType, ROOT, BG, ROOM_NO, ROOM, INFO, HOST_BONUS, GUEST_BONUS, ENDING, FAILED);
REFLECT(SuddenMultiQuestMenu, HudManagerBase,
        FIELDS(RoomNoInputedNo, HostRewardCount, TextHostInfo, TextGuestInfo, PlayerIndexColors,
               PlayerIndexOutlineColors, RoomRoomNo, MainPlayerIndex, PlayerStatuses, CharacterPlayerIndexes, HostStart,
               GuestWait, FillScreen, HostLineInvite, StoreRedirectAddress, ShareTextAddress),
        METHODS(OnInfoOk, OnRoomNoInput, OnRoomNoClear, OnRoomNoDecide, OnRoomStartBattle, OnLineInvite, OnBack,
                OnHostBonusOk, OnGuestBonusOk, OnEndingOk));

using namespace quest_screens;

namespace sudden_multi_quest_menu
{
// Caps the keypad input and is also the exact length OnRoomNoDecide accepts. The dialog there
// spells out the 5 in its own text, so the two must change together.
constexpr size_t RoomNumberLength = 5;
// SlotLabelIndices writes its one- and three-player patterns for exactly four slots, so another
// count needs new patterns there.
constexpr int SlotCount = 4;
} // namespace sudden_multi_quest_menu

// ---- Openings ----

void SuddenMultiQuestMenu::_Setup()
{
    if (!_IsSetup)
        _RoomSetupOnSetup();
}

// Runs once per menu, guarded by _IsSetup, so the assistant gets its callbacks a single time
// however often the menu is opened.
void SuddenMultiQuestMenu::_RoomSetupOnSetup()
{
    _IsSetup = true;
    if (!_Assistant)
        _Assistant = GetNode()->GetComponent<MultiMenuAssistant>();
    const Ref<SuddenMultiQuestMenu> self = this;
    _Assistant->Setup([self] { self->JoinBattle(); },
                      [self] {
                          self->_ResetCharacterSelection();
                          self->_UpdateRoomLayout();
                      },
                      [] {}, [self] { self->_ExitRoom(); });
}

// Unlike _ClearResults, this also lowers _IsRoomStartBattle. The openings leave that flag alone,
// as CreateRoom and JoinRoom lower it before a new room.
void SuddenMultiQuestMenu::_InitializeParameter()
{
    _ClearResults();
    _IsRoomStartBattle = false;
}

void SuddenMultiQuestMenu::_ClearResults()
{
    _IsStartBattleDecided = false;
    _IsStartBattleCanceled = false;
    _IsResultEnd = false;
}

// onExit is kept until _ExitRoom has left the room. Backing out of the explanation does not call
// it.
void SuddenMultiQuestMenu::RequestStartHostStart(std::function<void()> onExit)
{
    _Setup();
    _ClearResults();
    _IsHost = true;
    _OnExit = std::move(onExit);
    parts::Show(TextHostInfo, true);
    parts::Show(TextGuestInfo, false);
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::INFO});
}

void SuddenMultiQuestMenu::RequestStartGuestStart()
{
    _Setup();
    _ClearResults();
    // _ClearResults does not touch the typed number, so it is emptied here and the label redrawn;
    // otherwise the keypad would open with the previous room's digits.
    _RoomNo.clear();
    _ShowRoomNo();
    _IsHost = false;
    parts::Show(TextHostInfo, false);
    parts::Show(TextGuestInfo, true);
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::INFO});
}

void SuddenMultiQuestMenu::RequestStartHostResult(int sapphireCount)
{
    _Setup();
    _ClearResults();
    parts::SetNumber(HostRewardCount, sapphireCount);
    // With a count of 0 there is no bonus to show and the menu opens on ENDING directly; a count
    // of 30 opens HOST_BONUS, and its OK button leads on to ENDING.
    _RequestStart({CanvasType::ROOT, CanvasType::BG, sapphireCount != 0 ? CanvasType::HOST_BONUS : CanvasType::ENDING});
}

void SuddenMultiQuestMenu::RequestStartGuestResult()
{
    _Setup();
    _ClearResults();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::GUEST_BONUS});
}

void SuddenMultiQuestMenu::RequestStartFailed()
{
    _Setup();
    _ClearResults();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::FAILED});
}

// May be called before any opening has run _Setup, hence the lookup of the component when
// _Assistant is still empty. Dropping _OnExit means that a leave finishing later no longer calls
// back into the ended session, and FillScreen is hidden in case _ExitRoom had put it up.
void SuddenMultiQuestMenu::EndSession()
{
    if (const Ref<MultiMenuAssistant> assistant = _Assistant ? _Assistant : GetComponent<MultiMenuAssistant>())
        assistant->EndSession();
    _InitializeParameter();
    _OnExit = nullptr;
    parts::Show(FillScreen, false);
    RequestEnd();
}

std::vector<int64_t> SuddenMultiQuestMenu::RoomPlayerIdsInSlot() const
{
    return _Assistant ? _Assistant->PlayerIdsInSlot() : std::vector<int64_t>();
}

const std::vector<int>& SuddenMultiQuestMenu::RoomPartyPositionInSlot() const
{
    // The result is returned by reference, so the empty list must outlive the call; a plain local
    // would leave the caller with a dangling reference.
    static const std::vector<int> none;
    return _Assistant ? _Assistant->PartyPositionInSlot() : none;
}

// ---- Buttons ----

void SuddenMultiQuestMenu::OnInfoOk()
{
    _RequestEnd(CanvasType::INFO);
    if (_IsHost)
        CreateRoom();
    else
        _RequestStart(CanvasType::ROOM_NO);
}

void SuddenMultiQuestMenu::OnRoomNoInput(int no)
{
    PlayDecide();
    // The number is held as text, so leading zeros count: 0, 0, 1, 2, 3 gives "00123" and is
    // complete. A sixth press still sounds but changes nothing.
    if (_RoomNo.size() >= sudden_multi_quest_menu::RoomNumberLength)
        return;
    _RoomNo += std::to_string(no);
    _ShowRoomNo();
}

void SuddenMultiQuestMenu::OnRoomNoClear()
{
    PlayDecide();
    _RoomNo.clear();
    _ShowRoomNo();
}

void SuddenMultiQuestMenu::OnRoomNoDecide()
{
    PlayDecide();
    if (_RoomNo.size() == sudden_multi_quest_menu::RoomNumberLength)
        return JoinRoom();
    CommonHudManager::Instance()->Dialog()->RequestStart("5桁の部屋番号を \n入力してください。", "OK", "", false, {},
                                                         {}, "参加できません");
}

void SuddenMultiQuestMenu::OnRoomStartBattle()
{
    PlayDecide();
    if (_Assistant->PlayerCount() > 1)
        return StartBattle();
    CommonHudManager::Instance()->Dialog()->RequestStart("2名以上のプレイヤーが必要です。", "OK", "", false, {}, {},
                                                         "出発できません");
}

// The number comes from the room's label, not from _RoomNo, which only the keypad fills and a host
// never types.
void SuddenMultiQuestMenu::OnLineInvite()
{
    PlayDecide();
    // The platform opens the address itself; it never passes through a shell.
    engine::Device::OpenUrl(InvitationAddress(
        ShareTextAddress, InvitationText(StoreRedirectAddress, RoomRoomNo ? RoomRoomNo->GetText() : "")));
}

// On the keypad or explanation there is no room to leave, so the canvases end at once. In the room
// the exit has to go through the assistant first. When none of these three canvases is running,
// the key does nothing.
void SuddenMultiQuestMenu::OnBack()
{
    // The back key closes the explanation as it closes the keypad: nothing was made, and the player goes back.
    if (CanvasOf(CanvasType::ROOM_NO)->IsRunning() || CanvasOf(CanvasType::INFO)->IsRunning())
    {
        PlayCancel();
        _IsStartBattleCanceled = true;
        _RequestEndAllCanvases();
    }
    else if (CanvasOf(CanvasType::ROOM)->IsRunning())
    {
        PlayCancel();
        _ExitRoom();
    }
}

void SuddenMultiQuestMenu::OnHostBonusOk()
{
    PlayDecide();
    _RequestStartAndEnd(CanvasType::ENDING, CanvasType::HOST_BONUS);
}

void SuddenMultiQuestMenu::OnGuestBonusOk()
{
    PlayDecide();
    _RequestStartAndEnd(CanvasType::ENDING, CanvasType::GUEST_BONUS);
}

// Only raises the flag; the canvases stay up until they are ended elsewhere, as EndSession does.
void SuddenMultiQuestMenu::OnEndingOk()
{
    PlayDecide();
    _IsResultEnd = true;
}

// ---- The room ----

void SuddenMultiQuestMenu::_SetupRoom()
{
    _IsRoomStartBattle = false;
    _SetupRoomLayout();
    _ResetCharacterSelection();
}

// The ROOM canvas starts only once the room exists and its layout is filled in. If creation fails
// there is nothing to leave, so the menu cancels and closes without going through _ExitRoom.
void SuddenMultiQuestMenu::CreateRoom()
{
    _IsRoomStartBattle = false;
    const Ref<SuddenMultiQuestMenu> self = this;
    _Assistant->HostCreateRoom(
        CREATE_TYPE::IKINARI_MULTI, 0, 0, 0, 1,
        [self] {
            self->_SetupRoom();
            self->_RequestStart(CanvasType::ROOM);
        },
        [self] {
            self->_IsStartBattleCanceled = true;
            self->_RequestEndAllCanvases();
        });
}

void SuddenMultiQuestMenu::JoinRoom()
{
    _IsRoomStartBattle = false;
    const Ref<SuddenMultiQuestMenu> self = this;
    // A refused number leaves the keypad open for another; the assistant has said why.
    _Assistant->GuestCreateRoom(
        CREATE_TYPE::IKINARI_MULTI, _RoomNo, 0, 0, 0, 1,
        [self] {
            self->_SetupRoom();
            self->_RequestStartAndEnd(CanvasType::ROOM, CanvasType::ROOM_NO);
        },
        [] {}, {});
}

void SuddenMultiQuestMenu::StartBattle()
{
    // A second press while the start is under way would ask the assistant twice. The flag stays up
    // after a failure too, since that path leaves the room.
    if (_IsRoomStartBattle)
        return;
    _IsRoomStartBattle = true;
    const Ref<SuddenMultiQuestMenu> self = this;
    _Assistant->HostStartBattle([self] { self->_IsStartBattleDecided = true; }, [self] { self->_ExitRoom(); });
}

void SuddenMultiQuestMenu::JoinBattle()
{
    _IsRoomStartBattle = true;
    const Ref<SuddenMultiQuestMenu> self = this;
    _Assistant->GuestStartBattle([self] { self->_IsStartBattleDecided = true; }, [self] { self->_ExitRoom(); });
}

// FillScreen stays up from the request until the assistant reports that the room is left. The
// cancel flag is raised before _OnExit runs, so the callback already sees the battle as canceled.
void SuddenMultiQuestMenu::_ExitRoom()
{
    parts::Show(FillScreen, true);
    const Ref<SuddenMultiQuestMenu> self = this;
    _Assistant->LeaveRoom([self] {
        self->_IsStartBattleCanceled = true;
        parts::Show(self->FillScreen, false);
        if (self->_OnExit)
            self->_OnExit();
        self->_RequestEndAllCanvases();
    });
}

void SuddenMultiQuestMenu::_SetupRoomLayout()
{
    parts::SetText(RoomRoomNo, _Assistant->RoomNumber());
    // The creator gets the start and invite controls, everyone else the waiting mark; HostStart
    // and GuestWait are never both shown.
    const bool isCreator = _Assistant->IsRoomCreator();
    parts::Show(HostStart, isCreator);
    parts::Show(HostLineInvite, isCreator);
    parts::Show(GuestWait, !isCreator);
    _UpdateRoomLayout();
}

// Gives each slot the zero-based index of the player who fills it, or -1 for a blank label. One
// player yields 0, -1, 0, -1; two yield 0, 1, 0, 1; three yield 0, 1, 0, 2, the first player
// taking two slots; four yield 0, 1, 2, 3. players must be at least 1, because it is the divisor
// of the remainder.
std::vector<int> SuddenMultiQuestMenu::SlotLabelIndices(int players)
{
    std::vector<int> labels;
    for (int slot = 0; slot < sudden_multi_quest_menu::SlotCount; ++slot)
    {
        if (players == 1 && slot % 2 == 1)
            labels.push_back(-1);
        else if (players == 3 && slot >= 2)
            labels.push_back(slot == 2 ? 0 : 2);
        else
            labels.push_back(slot % players);
    }
    return labels;
}

void SuddenMultiQuestMenu::_UpdateRoomLayout()
{
    const int players = _Assistant->PlayerCount();
    // Keeps the labels as they were and protects SlotLabelIndices from dividing by zero.
    if (players == 0)
        return;
    _SetPlayerLabel(MainPlayerIndex, _Assistant->MainPlayerIndex());
    for (int place = 0; place < std::ssize(PlayerStatuses); ++place)
        parts::SetText(PlayerStatuses[place], place < players ? "参加しました" : "参加者募集中");
    const std::vector<int> labels = SlotLabelIndices(players);
    for (int slot = 0; slot < std::ssize(CharacterPlayerIndexes) && slot < std::ssize(labels); ++slot)
    {
        if (labels[slot] < 0)
            parts::SetText(CharacterPlayerIndexes[slot], "");
        else
            _SetPlayerLabel(CharacterPlayerIndexes[slot], labels[slot]);
    }
}

void SuddenMultiQuestMenu::_SetPlayerLabel(const Ref<engine::Text>& label, int playerIndex) const
{
    if (!label)
        return;
    // Indices count from 0 but labels from 1, so index 0 reads "1P". An index beyond the colour
    // lists keeps the label's present colours.
    label->SetText(engine::Format("{}P", playerIndex + 1));
    if (playerIndex >= 0 && playerIndex < std::ssize(PlayerIndexColors))
        label->Color = PlayerIndexColors[playerIndex];
    if (label->OutlineWidth > 0 && playerIndex >= 0 && playerIndex < std::ssize(PlayerIndexOutlineColors))
        label->OutlineColor = PlayerIndexOutlineColors[playerIndex];
}

// Selects the slots that carry the user's own id: with ids 7, 9, 7, 9 and own id 7, positions 0
// and 2 are passed on. The setup callback repeats this along with the layout, so both follow the
// same slots.
void SuddenMultiQuestMenu::_ResetCharacterSelection()
{
    const std::vector<int64_t> slots = _Assistant->PlayerIdsInSlot();
    const int64_t own = User().player->short_id;
    std::vector<int> positions;
    for (int slot = 0; slot < std::ssize(slots) && slot < sudden_multi_quest_menu::SlotCount; ++slot)
    {
        if (slots[slot] == own)
            positions.push_back(slot);
    }
    _Assistant->SetCharacterSelect(positions);
}

void SuddenMultiQuestMenu::_ShowRoomNo()
{
    parts::SetText(RoomNoInputedNo, _RoomNo);
}

// ---- The invitation ----

std::string SuddenMultiQuestMenu::FullWidthDigits(const std::string& text)
{
    std::string wide;
    for (const char c : text)
    {
        if (c >= '0' && c <= '9')
            engine::utf8::Append(wide, static_cast<char32_t>(c) + 0xFEE0);
        else
            wide += c;
    }
    return wide;
}

std::string SuddenMultiQuestMenu::InvitationText(const std::string& storeAddress, const std::string& roomNumber)
{
    const std::string br = "\r\n";
    return "いっしょにVantiやろう！" + br + "今すぐ友達と遊ぶとガチャチケットをプレゼント！" + br + br + "■始め方" +
           br + "１）まずはインストールをしよう。" + br + storeAddress + br + br +
           "２）タイトル画面の「友達に招待された人はこちらから」を押そう。" + br + br +
           "３）データダウンロード後、部屋番号を入力して準備完了！" + br + br + "部屋番号は「" +
           FullWidthDigits(roomNumber) + "」" + br + br +
           "※この部屋番号で参加できなかった場合は、友達に再度招待してもらおう。";
}

std::string SuddenMultiQuestMenu::InvitationAddress(const std::string& share, const std::string& text)
{
    // Only the text is escaped, since it holds line breaks and Japanese characters; escaping share
    // as well would break the address itself.
    return share + engine::EscapeUrl(text);
}
