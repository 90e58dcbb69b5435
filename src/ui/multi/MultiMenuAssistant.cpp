/*
 * Takes a player through a multiplayer quest: making or joining a room, choosing characters,
 * starting the battle and leaving. The long steps are tasks that wait frame by frame on the
 * manager, the user data and the requests, while the frame step watches a running session for
 * errors, member changes, character choices and the host's start. Pending flags hold that watch
 * off while a task deals with the same events itself. The player list gathered in the room decides
 * who holds which of the four slots, and the battle context is filled from those slots.
 */
#include "ui/multi/MultiMenuAssistant.h"

#include "battle/stage/BattleContext.h"
#include "engine/platform/Strings.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/AccountRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "net/multi/MultiManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/quest/QuestRefusal.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/confirmation/HudHomeQuestRestriction.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"
#include "userdata/persist/PersistNewInfo.h"

REFLECT(MultiMenuAssistant, engine::Component);

using namespace quest_screens;

namespace multi_menu_assistant
{
Ref<MultiManager> Manager()
{
    // The second instance serves only while the first does not exist.
    return MultiManager::Instance() ? MultiManager::Instance() : MultiManager::ButtonInstance();
}

/// Waits until a request has been answered, sending it again while it fails for the network.
engine::Task Settle(Ref<PacketObject> request)
{
    // A process error ends the wait as well and is not sent again, so the caller has to check
    // IsProcessError afterwards.
    while (!request->IsSuccess && !request->IsProcessError)
    {
        if (request->IsFailed)
            request->Send();
        co_await engine::NextFrame();
    }
}
} // namespace multi_menu_assistant

using multi_menu_assistant::Manager;

void MultiMenuAssistant::Setup(Callback onGuestStartBattle, Callback onMemberChange, Callback onCharacterChange,
                               Callback onError)
{
    // The reset leaves the callbacks alone, so those stored here outlast the resets made when a
    // room is created or a session ends.
    _InitializeParameter();
    _OnGuestStartBattle = std::move(onGuestStartBattle);
    _OnPlayerChange = std::move(onMemberChange);
    _OnCharacterChange = std::move(onCharacterChange);
    _OnError = std::move(onError);
}

// Also runs at the start of each room creation, so the quest, party and room number must be stored
// after it. The room type is not touched; callers set it themselves.
void MultiMenuAssistant::_InitializeParameter()
{
    _IsSessionRunning = _IsSessionLocked = _IsPendingSessionEvent = _IsPendingSessionError = false;
    _IsPendingGuestStartBattleEvent = _IsUpdatePlayersBusy = false;
    _IsErrorInternal = _IsError = _IsSuddenMultiDataActive = false;
    _StartRefusalTitle.clear();
    _StartRefusalMessage.clear();
    _RoomNumber.clear();
    DestroyContext();
    _WorldId = _AreaId = _QuestId = _PartyIndex = 0;
    _PlayerIds.clear();
    _PartyPositionInSlot.clear();
    _MainPartyPositions.clear();
}

void MultiMenuAssistant::DestroyContext()
{
    if (_BattleContext)
    {
        // The shared instance is cleared only while it is still this object's context; one that
        // has been installed since then stays.
        if (BattleContext::Instance() == _BattleContext)
            BattleContext::SetInstance(nullptr);
        _BattleContext->GetNode()->Destroy();
    }
    _BattleContext = nullptr;
}

int64_t MultiMenuAssistant::OwnShortId() const
{
    const Shared<UserDataUser> user = Users()->GetUserData();
    return user ? user->player->short_id : 0;
}

// ---- Derived values ----

std::vector<int64_t> MultiMenuAssistant::SlotsOf(const std::vector<int64_t>& p)
{
    // Spreads the players over four slots, with -1 for a slot that nobody holds. Players 11 and 12
    // get 11, 12, 11, 12; with a third, 13, the last slot goes to 13 and 11 keeps two. More than
    // four ids give an empty list, so callers check the size before indexing.
    switch (p.size())
    {
    case 0: return {-1, -1, -1, -1};
    case 1: return {p[0], -1, p[0], -1};
    case 2: return {p[0], p[1], p[0], p[1]};
    case 3: return {p[0], p[1], p[0], p[2]};
    case 4: return {p[0], p[1], p[2], p[3]};
    default: return {};
    }
}

int MultiMenuAssistant::ChoiceIndexOf(int slot, int playerCount)
{
    // Tells which of its player's choices a slot shows. Below four players, slot 2 repeats the
    // first player and so takes the second choice. Slot 3 repeats the second player only when
    // there are two; with three it is the third player's only slot and takes choice 0.
    if (slot == 2 && playerCount < 4)
        return 1;
    if (slot == 3 && playerCount == 2)
        return 1;
    return 0;
}

std::string MultiMenuAssistant::UniqueKeyOf(uint32_t sessionTime, uint32_t sessionId)
{
    // The time fills the upper 32 bits and the id the lower ones, so different pairs give
    // different keys: time 1 and id 5 give 4294967301. The cast must come before the shift, since
    // shifting a 32-bit value by 32 is undefined.
    return std::to_string((static_cast<uint64_t>(sessionTime) << 32) + sessionId);
}

std::vector<int> MultiMenuAssistant::ChangedChoice(std::vector<int> choice, int position, int slotSize)
{
    // Picking a position that is already chosen rotates the order, so {0, 2} becomes {2, 0}. A new
    // position drops the oldest one when the slots are full: {0, 2} with 3 and two slots becomes
    // {2, 3}.
    if (std::ranges::count(choice, position) > 0)
    {
        std::rotate(choice.begin(), choice.begin() + 1, choice.end());
        return choice;
    }
    // The empty test matters for a slot size of 0, where there would be nothing to erase.
    if (!choice.empty() && std::ssize(choice) >= slotSize)
        choice.erase(choice.begin());
    choice.push_back(position);
    return choice;
}

std::vector<int64_t> MultiMenuAssistant::PlayerIdsInSlot() const
{
    return SlotsOf(_PlayerIds);
}

bool MultiMenuAssistant::IsPartyPositionInSlotValid() const
{
    return _PartyPositionInSlot.size() == 4 && std::ranges::count(_PartyPositionInSlot, -1) == 0;
}

int MultiMenuAssistant::MainPartySlotSize() const
{
    // The player chooses one character for each slot held: two when alone or with one other, one
    // in a full room. With three players only the first in the list has two. A player who is not
    // in the list has none.
    return static_cast<int>(std::ranges::count(PlayerIdsInSlot(), OwnShortId()));
}

bool MultiMenuAssistant::IsRoomCreator() const
{
    return Manager()->IsHost();
}

bool MultiMenuAssistant::IsRoomOpened() const
{
    return Manager()->sessionStatus == SESSION_STATUS::RANDOM_MATCHING;
}

// ---- Creating and joining ----

std::vector<int> MultiMenuAssistant::_PickRestricted(int questId) const
{
    const HudHomeQuestRestriction restriction(QUEST_CATEGORY::MULTI, questId);
    // Collects the first two party positions whose characters the quest admits. Two are enough
    // because no player holds more slots than that. Empty places are passed over, and the list may
    // come back shorter, even empty.
    std::vector<int> picked;
    const UserDataCharacters party = User().GetPartyCharacters(_PartyIndex);
    for (int position = 0; position < std::ssize(party) && picked.size() < 2; ++position)
        if (party[position] && restriction.CheckRestriction(*party[position]))
            picked.push_back(position);
    return picked;
}

void MultiMenuAssistant::HostCreateRoom(CREATE_TYPE type, int worldId, int areaId, int questId, int partyIndex,
                                        Callback onSuccess, Callback onFail)
{
    _InitializeParameter();
    _RoomType = type;
    _WorldId = worldId;
    _AreaId = areaId;
    _QuestId = questId;
    _PartyIndex = partyIndex;
    // This room type has a fixed quest, which must replace the caller's before the characters are
    // picked for it below.
    if (type == CREATE_TYPE::IKINARI_MULTI)
    {
        _WorldId = SuddenMultiWorldId;
        _AreaId = SuddenMultiAreaId;
        _QuestId = SuddenMultiQuestId;
    }
    _MainPartyPositions = _PickRestricted(_QuestId);
    // Too few fitting characters are only logged; the room is created all the same.
    if (_MainPartyPositions.size() < 2)
        Log::Info("ホストで部屋を作成したが、クエスト制限によりマルチをプレイできません");
    StartTask(_CreateRoom(true, {std::move(onSuccess), std::move(onFail)}));
}

void MultiMenuAssistant::GuestCreateRoom(CREATE_TYPE type, const std::string& roomNumber, int worldId, int areaId,
                                         int questId, int partyIndex, Callback onSuccess, Callback onFail,
                                         std::function<void(int)> restrictionError)
{
    _InitializeParameter();
    _RoomType = type;
    _WorldId = worldId;
    _AreaId = areaId;
    _QuestId = questId;
    _PartyIndex = partyIndex;
    _RoomNumber = roomNumber.empty() ? "0" : roomNumber;
    _RestrictionError = std::move(restrictionError);
    // Only here is the quest already known to matter. A guest who searches for a room picks after
    // joining, once the manager has told the quest, and in a sudden room every position fits, so
    // _UpdatePlayers fills the choice.
    if (type == CREATE_TYPE::RANDOM_MATCHING)
    {
        _MainPartyPositions = _PickRestricted(_QuestId);
        if (_MainPartyPositions.size() < 2)
            Log::Info("ゲストで部屋に参加したが、クエスト制限によりマルチをプレイできません");
    }
    StartTask(_CreateRoom(false, {std::move(onSuccess), std::move(onFail)}));
}

// Goes from user data to the matching server, the connection, the character choice and the player
// list, and reports success last. Each failure ends the session before OnFail is called.
engine::Task MultiMenuAssistant::_CreateRoom(bool isHost, TaskParam param)
{
    const Ref<UserDataSystem> users = Users();
    // The task waits for these events and errors itself, so OnFrame must not react to them too.
    // Both flags drop only after OnSuccess, so the watch raises no callback before the caller has
    // heard of the room.
    _IsPendingSessionEvent = _IsPendingSessionError = true;
    ShowSpinner(true);
    if (_RoomType == CREATE_TYPE::IKINARI_MULTI)
    {
        // Noted before the update, while the player's real data can still be told from virtual
        // data. _TerminateOnError later sees the flag and requests the real data again.
        if (users->IsUserDataValid() && !users->GetUserData()->IsVirtualData())
            _IsSuddenMultiDataActive = true;
        const UserDataSystem::Outcome outcome = users->RequestUpdateSuddenlyMultiData();
        co_await engine::While([users] { return users->IsUpdating(); });
        // A refused request leaves a player who came from the title without data, which the player is told.
        if (outcome->IsRefused && !users->IsUserDataValid())
        {
            co_await _AbandonRoom(std::move(param));
            co_return;
        }
    }
    else if (_PartyIndex != users->GetUserData()->player->party_number)
    {
        // The chosen party is made the current one because the battle context later reads
        // party_number from the user data, not _PartyIndex.
        users->StartUserDataEdit(UserDataTag::PARTY_SET);
        users->GetUserData(UserDataTag::PARTY_SET)->player->party_number = _PartyIndex;
        users->ApplyEdit();
        co_await engine::While([users] { return users->IsUpdating(); });
    }
    co_await _CreateRoomSetupMatchingServer();
    // No dialog is shown for this failure, so OnFail is the caller's only sign of it.
    if (_IsErrorInternal)
    {
        _IsError = true;
        co_await _TerminateOnError(false, false);
        if (param.OnFail)
            param.OnFail();
        co_return;
    }

    _IsSessionRunning = true;
    const Ref<MultiManager> manager = Manager();
    manager->InitManager(true);
    if (isHost)
        manager->CreateSession(_QuestId, _AreaId, _WorldId, _RoomType);
    else
    {
        uint32_t number = 0;
        // Characters other than digits are skipped, and digits are ignored once the number has
        // reached 100000. "12-34" gives 1234 and "1234567" gives 123456, so the value cannot
        // overflow.
        for (const char digit : _RoomNumber)
            number = std::isdigit(static_cast<unsigned char>(digit)) && number < 100000 ? number * 10 + (digit - '0')
                                                                                        : number;
        manager->JoinSession(_QuestId, _AreaId, _WorldId, number, _RoomType);
    }
    while (!manager->IsConnect())
    {
        if (manager->IsError())
        {
            _IsError = true;
            // A guest's failed random matching is left to OnFail without a dialog; the other
            // connection errors are shown.
            const bool quiet = !isHost && _RoomType == CREATE_TYPE::RANDOM_MATCHING;
            co_await _TerminateOnError(!quiet, false);
            if (param.OnFail)
                param.OnFail();
            co_return;
        }
        co_await engine::NextFrame();
    }
    // The choice can be sent only over a standing connection. Since OnFrame is held off, the
    // events that follow are waited out here before the players are read.
    manager->SetSelectCharacter(_MainPartyPositions);
    manager->SendSelectCharacter();
    while (manager->IsChangeMember() || manager->IsCharacterSelect())
        co_await engine::NextFrame();
    co_await _UpdatePlayers();

    if (isHost)
        _RoomNumber = engine::Format("{:05}", manager->sessionId);
    else
    {
        // Pads to five digits like the host's format does, so session 42 is shown as 00042 on both
        // sides.
        _RoomNumber = std::to_string(manager->sessionId);
        while (_RoomNumber.size() < 5)
            _RoomNumber = "0" + _RoomNumber;
        // The room decides what is played, so its values replace those that the guest asked with.
        _WorldId = manager->worldId;
        _AreaId = manager->areaId;
        _QuestId = manager->questId;
    }
    ShowSpinner(false);
    if (param.OnSuccess)
        param.OnSuccess();
    _IsPendingSessionEvent = _IsPendingSessionError = false;

    // The quest of a searched room is known only now, so the characters are picked and sent again
    // for it. If fewer than two fit, the caller is told, but the guest stays in the room.
    if (!isHost && _RoomType == CREATE_TYPE::SESSION_SEARCH)
    {
        _MainPartyPositions = _PickRestricted(_QuestId);
        if (_MainPartyPositions.size() < 2 && _RestrictionError)
            _RestrictionError(_QuestId);
        manager->SetSelectCharacter(_MainPartyPositions);
        manager->SendSelectCharacter();
    }
}

engine::Task MultiMenuAssistant::_CreateRoomSetupMatchingServer()
{
    const auto request = PacketSystem::Instance()->CreatePacket<PacketObjectMultiServerActiveMatchingHost>();
    request->Send();
    co_await multi_menu_assistant::Settle(request);
    request->IsUsed = true;
    // On a refusal the manager's address and keys stay as they were, and the flag tells
    // _CreateRoom to stop before it opens a session.
    if (request->IsProcessError)
    {
        _IsErrorInternal = true;
        co_return;
    }
    const Ref<MultiManager> manager = Manager();
    const auto& reply = *request->ReceiveData;
    manager->MatchingAddress = reply.host;
    manager->MatchingPort = reply.port;
    manager->ConvertKey = reply.first;
    manager->AuthKey = reply.value;
}

// ---- The room ----

engine::Task MultiMenuAssistant::_UpdatePlayers()
{
    // One run at a time: the list is compared at the start and replaced at the end, with waits in
    // between, so a second caller has to let the first finish.
    co_await engine::While([this] { return _IsUpdatePlayersBusy; });
    _IsUpdatePlayersBusy = true;
    const Ref<UserDataSystem> users = Users();
    const std::vector<int64_t> ids = Manager()->GetShortIdList();
    const int64_t own = OwnShortId();
    // A co-player's follow mark comes only from the follow list. A game started straight into the multiplayer
    // menu has never asked for it, and the offer after the battle would take every co-player for a stranger.
    const bool meetsSomeone =
        std::ranges::any_of(ids, [&](int64_t id) { return id != own && std::ranges::count(_PlayerIds, id) == 0; });
    if (meetsSomeone)
    {
        users->RequestUpdateFriendListFollow(false);
        co_await engine::While([users] { return users->IsUpdating(); });
    }
    for (const int64_t id : ids)
    {
        // Players known from the previous list are not looked up again; only newcomers cost a
        // request.
        if (id == own || std::ranges::count(_PlayerIds, id) > 0)
            continue;
        if (_RoomType == CREATE_TYPE::IKINARI_MULTI)
            users->RequestPlayerSearchForSuddenMulti(id);
        else
            users->RequestPlayerSearch(id);
        co_await engine::While([users] { return users->IsUpdating(); });
    }
    // Replaced after the lookups, so the slots change only once the newcomers' data has been
    // requested.
    _PlayerIds = ids;
    if (const auto found = std::ranges::find(_PlayerIds, own); found != _PlayerIds.end())
        _MainPlayerIndex = static_cast<int>(found - _PlayerIds.begin());
    // The order counts: the new list sets how many slots the player holds, the choice is fitted to
    // that number, and then the choices are laid out over the slots.
    _SetCharacterSelect(_MainPartyPositions);
    _UpdateCharacters();
    _IsUpdatePlayersBusy = false;
}

void MultiMenuAssistant::SetCharacterSelect(const std::vector<int>& partyPositions)
{
    // A running battle start freezes the choice for callers, while _UpdatePlayers goes past this
    // lock to fit it to the final members.
    if (!_IsSessionLocked)
        _SetCharacterSelect(partyPositions);
}

// Fits the choice to the number of slots held now, filling up in party order or cutting from the
// end. {2} with two slots becomes {2, 0} if position 0 fits, and {2, 0} with one slot becomes {2}.
void MultiMenuAssistant::_SetCharacterSelect(std::vector<int> positions)
{
    const int size = MainPartySlotSize();
    // Without a quest to check against, or in a sudden room, any of the four positions is
    // accepted.
    const bool isFree = _RoomType == CREATE_TYPE::IKINARI_MULTI || _QuestId == 0;
    const HudHomeQuestRestriction restriction =
        isFree ? HudHomeQuestRestriction() : HudHomeQuestRestriction(QUEST_CATEGORY::MULTI, _QuestId);
    const UserDataCharacters party = User().GetPartyCharacters(_PartyIndex);
    // With too few characters that the quest admits, the choice keeps those that it has.
    for (int position = 0; position < 4 && std::ssize(positions) < size; ++position)
    {
        if (std::ranges::count(positions, position) > 0)
            continue;
        const bool fits = isFree || (position < std::ssize(party) && party[position] &&
                                     restriction.CheckRestriction(*party[position]));
        if (fits)
            positions.push_back(position);
    }
    if (std::ssize(positions) > size)
        positions.resize(size);
    // An unchanged choice sends nothing, so a mere member change causes no selection message.
    if (positions == _MainPartyPositions)
        return;
    _MainPartyPositions = positions;
    Manager()->SetSelectCharacter(_MainPartyPositions);
    Manager()->SendSelectCharacter();
}

void MultiMenuAssistant::ChangeCharacterSelect(int partyPosition)
{
    if (_IsSessionLocked)
        return;
    _MainPartyPositions = ChangedChoice(_MainPartyPositions, partyPosition, MainPartySlotSize());
    // Sent even when the same characters are only reordered, because the order decides which slot
    // each one takes.
    Manager()->SetSelectCharacter(_MainPartyPositions);
    Manager()->SendSelectCharacter();
}

void MultiMenuAssistant::_UpdateCharacters()
{
    const std::vector<int64_t> slots = PlayerIdsInSlot();
    // A slot stays at -1 while nobody holds it or the manager has no entry for its player, and
    // IsPartyPositionInSlotValid is false until all four are filled.
    _PartyPositionInSlot.assign(4, -1);
    for (int slot = 0; slot < 4 && slot < std::ssize(slots); ++slot)
    {
        const Shared<MultiUserInfo> member = Manager()->getUserInfo(slots[slot]);
        if (!member || slots[slot] == -1)
            continue;
        const int index = ChoiceIndexOf(slot, PlayerCount());
        _PartyPositionInSlot[slot] = member->selectId.at(index);
    }
}

void MultiMenuAssistant::OpenRandomMatching()
{
    // After the switch the type no longer matches, so a second call does nothing.
    if (_RoomType != CREATE_TYPE::SESSION_SEARCH)
        return;
    _RoomType = CREATE_TYPE::RANDOM_MATCHING;
    Manager()->ChangeSessionStatus(SESSION_STATUS::RANDOM_MATCHING);
}

void MultiMenuAssistant::LeaveRoom(Callback onLeft)
{
    // During a battle start the call is ignored, and onLeft is not called either.
    if (!_IsSessionLocked)
        StartTask(_LeaveRoom(std::move(onLeft)));
}

// ---- The battle start ----

void MultiMenuAssistant::HostStartBattle(Callback onSuccess, Callback onFail)
{
    StartTask(_StartBattle(true, {std::move(onSuccess), std::move(onFail)}));
}

void MultiMenuAssistant::GuestStartBattle(Callback onSuccess, Callback onFail)
{
    StartTask(_StartBattle(false, {std::move(onSuccess), std::move(onFail)}));
}

// Unlocks the choice and leaves the dialog and OnFail to a task of its own. That lambda takes its
// values as parameters because a coroutine keeps copies of its parameters, while captures would go
// away with the lambda object.
bool MultiMenuAssistant::_FailStart(const TaskParam& param)
{
    _IsError = true;
    _IsSessionLocked = false;
    StartTask([](Ref<MultiMenuAssistant> self, TaskParam param) -> engine::Task {
        co_await self->_TerminateOnError(true, false);
        if (param.OnFail)
            param.OnFail();
    }(this, param));
    return false;
}

engine::Task MultiMenuAssistant::_StartBattle(bool isHost, TaskParam param)
{
    const Ref<MultiManager> manager = Manager();
    // Locks the characters and makes this task, not OnFrame, answer for errors until the start is
    // through.
    _IsSessionLocked = _IsPendingSessionEvent = _IsPendingSessionError = true;
    manager->GameReady(true);
    if (isHost)
        manager->GameStart();
    // The host waits for the start, a guest for the synchronised start. The host calls
    // GameStartSync only after its own battle context has been set up.
    while (!(isHost ? manager->IsGameStart() : manager->IsGameStartSync()))
    {
        if (manager->IsError())
        {
            _FailStart(param);
            co_return;
        }
        co_await engine::NextFrame();
    }
    // The last choices received must be in place before the players are updated, since the battle
    // context is built from them.
    manager->DeployLastSelectRecv();
    co_await _UpdatePlayers();
    // The others may have left during the wait. The error is set first so that _TerminateOnError
    // finds it when it asks the manager for its texts.
    if (isHost && manager->getConnectUserCount() <= 1)
    {
        manager->SetError(NET_ERROR::CLOSE_SESSION);
        _FailStart(param);
        co_return;
    }
    co_await _StartBattleSetupBattleContext();
    if (_IsErrorInternal)
    {
        _FailStart(param);
        co_return;
    }
    if (isHost)
    {
        auto& seen = PersistNewInfo::info.Data().OldEventWorlds;
        if (std::ranges::count(seen, _WorldId) == 0)
        {
            seen.push_back(_WorldId);
            PersistNewInfo::info.Flush();
        }
        manager->GameStartSync();
    }
    // OnFrame stops watching from here on, but the session itself is not ended.
    _IsSessionRunning = false;
    if (param.OnSuccess)
        param.OnSuccess();
}

engine::Task MultiMenuAssistant::_StartBattleSetupBattleContext()
{
    // Both this object's context and any other current one are removed before the new one is
    // created, so nothing of an earlier battle is carried over.
    DestroyContext();
    if (const Ref<BattleContext> previous = BattleContext::Instance())
        previous->GetNode()->Destroy();
    BattleContext::SetInstance(nullptr);
    const Ref<MultiManager> manager = Manager();
    const Ref<UserDataSystem> users = Users();
    const Ref<BattleContext> battle = engine::Node::Create("BattleContext")->AddComponent<BattleContext>();
    _BattleContext = battle;
    if (_RoomType == CREATE_TYPE::IKINARI_MULTI)
    {
        battle->IsSuddenMulti = true;
        battle->IsSuddenMultiHost = manager->IsHost();
    }
    const UserDataUser& own = User();
    const int partyNumber = own.player->party_number;
    battle->QuestCategory = QUEST_CATEGORY::MULTI;
    battle->WorldId = _WorldId;
    battle->AreaId = _AreaId;
    battle->QuestId = _QuestId;
    battle->PartyNumber = partyNumber;
    const std::vector<int64_t> slots = PlayerIdsInSlot();
    for (int slot = 0; slot < 4; ++slot)
    {
        BattleContext::PartyMemberInfo member;
        const int64_t id = slot < std::ssize(slots) ? slots[slot] : -1;
        const int position = slot < std::ssize(_PartyPositionInSlot) ? _PartyPositionInSlot[slot] : -1;
        member.ShortId = id;
        if (id == OwnShortId())
        {
            member.PlayerId = own.player->id;
            member.PlayerName = own.player->name;
            // Positions count from 0 but this lookup counts from 1, so position 2 asks for 3. An
            // unknown position, -1, falls back to the first character.
            member.Character = own.GetPartyCharacter(partyNumber, std::max(position, 0) + 1);
            if (member.Character)
                member.Equipments = own.GetCharacterEquipments(member.Character->id);
        }
        else if (const Shared<UserDataSharedPlayer> other =
                     battle->IsSuddenMulti ? users->GetSharedSuddenlyPlayer(id) : users->GetSharedPlayer(id))
        {
            // A co-player's data was requested by _UpdatePlayers; sudden rooms use a separate
            // lookup for both the request and this read.
            member.PlayerId = other->Player->id;
            member.PlayerName = other->Player->name;
            if (position >= 0 && position < std::ssize(other->PartyCharacters))
                member.Character = other->PartyCharacters[position];
            if (member.Character)
                member.Equipments = other->GetCharacterEquipments(member.Character->id);
        }
        // A slot without a player or a character stays out of the battle rather than bringing an empty unit.
        if (member.Character)
            battle->PartyMember.push_back(std::move(member));
    }
    battle->InitUserData();

    const auto start = PacketSystem::Instance()->CreatePacket<PacketObjectEventquestMultiStart>();
    auto& send = *start->SendData;
    send.quest_id = _QuestId;
    send.is_create_room = manager->IsHost();
    send.multi_unique_key = UniqueKeyOf(manager->sessionTime, manager->sessionId);
    // Members are counted here after the empty slots were left out: if only slots 0 and 2 brought
    // characters, they fill the first two pairs of fields. Pairs past the list keep their
    // defaults.
    const auto at = [&battle](size_t slot) -> const BattleContext::PartyMemberInfo* {
        return slot < battle->PartyMember.size() ? &battle->PartyMember[slot] : nullptr;
    };
    const std::array<std::pair<std::string*, std::string*>, 4> fields = {{
        {&send.player_id1, &send.character_player_character_id1},
        {&send.player_id2, &send.character_player_character_id2},
        {&send.player_id3, &send.character_player_character_id3},
        {&send.player_id4, &send.character_player_character_id4},
    }};
    for (size_t slot = 0; slot < fields.size(); ++slot)
        if (const auto* member = at(slot))
        {
            *fields[slot].first = member->PlayerId;
            *fields[slot].second = member->Character->id;
        }
    start->Send();
    battle->PacketMultiStart = start;
    const auto finish = PacketSystem::Instance()->CreatePacket<PacketObjectEventquestMultiFinish>();
    // The finish request repeats the quest, the host mark and the key of the start, so both name
    // the same battle.
    finish->SendData->quest_id = send.quest_id;
    finish->SendData->is_create_room = send.is_create_room;
    finish->SendData->multi_unique_key = send.multi_unique_key;
    battle->PacketMultiFinish = finish;

    co_await multi_menu_assistant::Settle(start);
    if (start->IsProcessError)
    {
        _IsErrorInternal = true;
        // The manager has no error of its own for a refused request, so the texts are kept for the
        // dialog in _TerminateOnError.
        const QuestRefusal refusal = QuestRefusal::Of(*start);
        _StartRefusalTitle = refusal.Title;
        _StartRefusalMessage = refusal.Message;
        co_return;
    }
    battle->PacketQuestStart = start->CreateEventquestStart();
    battle->PacketQuestFinish = finish->CreateEventquestFinish();
}

// ---- Ending ----

void MultiMenuAssistant::_CallTerminateOnError()
{
    StartTask(_TerminateOnError(true, true));
}

// The common way out of a room, for errors as well as for leaving; the caller chooses whether a
// dialog is shown and whether _OnError is called.
engine::Task MultiMenuAssistant::_TerminateOnError(bool errorMessage, bool callOnError)
{
    _IsSessionRunning = false;
    const Ref<MultiManager> manager = Manager();
    // The texts are taken before the session ends, which forgets its error.
    const auto texts = manager->GetErrorString();
    // The others in the room learn at once that this device has gone, rather than once its player has read why.
    manager->FinalManager();
    if (errorMessage)
    {
        ShowSpinner(false);
        // A refused start leaves the manager without an error of its own; the player still learns why.
        const bool isRefused = texts[1].empty() && !_StartRefusalMessage.empty();
        const std::string message =
            !texts[1].empty() ? texts[1] : (isRefused ? _StartRefusalMessage : "通信エラーが発生しました。");
        const std::string title = !texts[0].empty() ? texts[0] : (isRefused ? _StartRefusalTitle : "エラー");
        const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
        dialog->RequestStart(message + "\n", "OK", "", false, {}, {}, title);
        // The frame in between lets the requested dialog begin before IsBusy is asked.
        co_await engine::NextFrame();
        co_await engine::While([dialog] { return dialog->IsBusy(); });
    }
    if (_IsSuddenMultiDataActive)
    {
        // Lowered before the wait, so that a second ending does not request the data again.
        _IsSuddenMultiDataActive = false;
        const Ref<UserDataSystem> users = Users();
        users->RequestUpdateUserData();
        co_await engine::While([users] { return users->IsUpdating(); });
    }
    ShowSpinner(false);
    DestroyContext();
    if (callOnError && _OnError)
        _OnError();
}

engine::Task MultiMenuAssistant::_AbandonRoom(TaskParam param)
{
    _IsError = true;
    // There is no data of the player's own to read back.
    _IsSuddenMultiDataActive = false;
    co_await _TerminateOnError(true, false);
    if (param.OnFail)
        param.OnFail();
}

void MultiMenuAssistant::EndSession()
{
    // The waits of the room belong to the session that started them; none of them is to go on reading the requests,
    // the player's data or the room of a session that the game has thrown away.
    StopAllTasks();
    // This also lowers the busy flag that a stopped _UpdatePlayers leaves raised; otherwise the
    // next run would wait on it forever.
    _InitializeParameter();
    _RoomType = CREATE_TYPE::NONE;
}

engine::Task MultiMenuAssistant::_LeaveRoom(Callback onLeft)
{
    // Leaves without a dialog or _OnError; onLeft runs once the session has ended and any real
    // user data has been requested again.
    co_await _TerminateOnError(false, false);
    if (onLeft)
        onLeft();
}

// ---- The watch ----

void MultiMenuAssistant::OnFrame()
{
    // An error flag keeps the watch off until the next reset, so each failure is handled once.
    if (_IsError || _IsErrorInternal || _IsPendingSessionError || !_IsSessionRunning)
        return;
    const Ref<MultiManager> manager = Manager();
    if (manager->IsError())
    {
        _IsError = true;
        StartTask(_TerminateOnError(true, true));
    }
    // Tested after the error check, so an error is still noticed while a member change is being
    // worked on.
    if (_IsPendingSessionEvent)
        return;
    if (manager->IsChangeMember())
    {
        StartTask(_ChangeMember());
        return;
    }
    if (manager->IsCharacterSelect())
    {
        StartTask(_CharacterSelect());
        return;
    }
    // The host starts the battle itself, and a guest is told of the start only once.
    if (IsRoomCreator() || _IsPendingGuestStartBattleEvent)
        return;
    if (manager->IsGameStart())
    {
        _IsPendingGuestStartBattleEvent = true;
        if (_OnGuestStartBattle)
            _OnGuestStartBattle();
    }
}

engine::Task MultiMenuAssistant::_ChangeMember()
{
    // Keeps OnFrame from starting another task while the newcomers are still being looked up.
    _IsPendingSessionEvent = true;
    co_await _UpdatePlayers();
    if (_OnPlayerChange)
        _OnPlayerChange();
    _IsPendingSessionEvent = false;
}

engine::Task MultiMenuAssistant::_CharacterSelect()
{
    _IsPendingSessionEvent = true;
    _UpdateCharacters();
    if (_OnCharacterChange)
        _OnCharacterChange();
    _IsPendingSessionEvent = false;
    // Nothing depends on this wait, but a co_await is what makes the function a coroutine that can
    // be started as a task.
    co_await engine::NextFrame();
}
