#pragma once

#include "core/Core.h"
#include "net/multi/wire/SessionRecords.h"

#include <functional>

class BattleContext;

/// The menu side of one multiplayer session: asks for a matching server, creates or joins the room, keeps its players,
/// party slots and this player's choice, and starts the battle on host and guests. It sits beside a lobby menu, which
/// calls its operations and answers its callbacks; the session itself lives in `MultiManager`.
class MultiMenuAssistant : public engine::Component
{
public:
    using Callback = std::function<void()>;

    struct TaskParam
    {
        Callback OnSuccess;
        Callback OnFail;
    };

    static constexpr int SuddenMultiWorldId = 28;
    static constexpr int SuddenMultiAreaId = 18;
    static constexpr int SuddenMultiQuestId = 119;

    void Setup(Callback onGuestStartBattle, Callback onMemberChange, Callback onCharacterChange, Callback onError);
    void _InitializeParameter();

    void HostCreateRoom(CREATE_TYPE type, int worldId, int areaId, int questId, int partyIndex, Callback onSuccess,
                        Callback onFail);
    void GuestCreateRoom(CREATE_TYPE type, const std::string& roomNumber, int worldId, int areaId, int questId,
                         int partyIndex, Callback onSuccess, Callback onFail,
                         std::function<void(int)> restrictionError);
    void OpenRandomMatching();
    void LeaveRoom(Callback onLeft);
    void SetCharacterSelect(const std::vector<int>& partyPositions);
    void ChangeCharacterSelect(int partyPosition);
    void HostStartBattle(Callback onSuccess, Callback onFail);
    void GuestStartBattle(Callback onSuccess, Callback onFail);
    /// Not called yet: a lobby step that fails would end through this.
    void _CallTerminateOnError();
    /// Not called yet: a lobby step that succeeds would end through this.
    void _TerminateOnSuccess() { _IsSessionRunning = false; }
    /// Ends every task of the room with the player's session, as a return to the title does, and forgets the room.
    /// The session's requests, data and connection are gone by then; nothing of them is read again.
    void EndSession();

    bool IsSessionLocked() const { return _IsSessionLocked; }
    /// The server turned this device's start of the battle down (its reason is what the player was shown).
    bool IsStartRefused() const { return !_StartRefusalMessage.empty(); }
    CREATE_TYPE RoomType() const { return _RoomType; }
    const std::string& RoomNumber() const { return _RoomNumber; }
    int WorldId() const { return _WorldId; }
    int AreaId() const { return _AreaId; }
    int QuestId() const { return _QuestId; }
    int PartyIndex() const { return _PartyIndex; }
    /// Not called yet: a lobby step that lists the members would read this.
    const std::vector<int64_t>& PlayerIds() const { return _PlayerIds; }
    const std::vector<int>& PartyPositionInSlot() const { return _PartyPositionInSlot; }
    const std::vector<int>& MainPartyPositions() const { return _MainPartyPositions; }
    int MainPlayerIndex() const { return _MainPlayerIndex; }
    int PlayerCount() const { return static_cast<int>(_PlayerIds.size()); }
    bool IsPartyPositionInSlotValid() const;
    std::vector<int64_t> PlayerIdsInSlot() const;
    int MainPartySlotSize() const;
    bool IsRoomCreator() const;
    bool IsRoomOpened() const;

    /// The four slots' owners for a room of `players`, in member order; empty for more than four.
    static std::vector<int64_t> SlotsOf(const std::vector<int64_t>& players);
    /// Which of a member's two choices fills `slot` in a room of `playerCount`.
    static int ChoiceIndexOf(int slot, int playerCount);
    /// The key that every device of the session gives the quest-start request.
    static std::string UniqueKeyOf(uint32_t sessionTime, uint32_t sessionId);
    /// The choice after tapping `position`, for a member who brings `slotSize` characters.
    static std::vector<int> ChangedChoice(std::vector<int> choice, int position, int slotSize);

protected:
    void OnFrame() override;

private:
    std::vector<int> _PickRestricted(int questId) const;
    engine::Task _CreateRoom(bool isHost, TaskParam param);
    engine::Task _CreateRoomSetupMatchingServer();
    engine::Task _UpdatePlayers();
    void _SetCharacterSelect(std::vector<int> positions);
    void _UpdateCharacters();
    engine::Task _StartBattle(bool isHost, TaskParam param);
    bool _FailStart(const TaskParam& param);
    engine::Task _StartBattleSetupBattleContext();
    engine::Task _TerminateOnError(bool errorMessage, bool callOnError);
    // Gives up a room for which the sudden data was refused to a player without data of their own.
    engine::Task _AbandonRoom(TaskParam param);
    engine::Task _LeaveRoom(Callback onLeft);
    engine::Task _ChangeMember();
    engine::Task _CharacterSelect();
    int64_t OwnShortId() const;
    void DestroyContext();

    bool _IsSessionRunning = false;
    bool _IsSessionLocked = false;
    bool _IsPendingSessionEvent = false;
    bool _IsPendingSessionError = false;
    bool _IsPendingGuestStartBattleEvent = false;
    bool _IsUpdatePlayersBusy = false;
    Callback _OnGuestStartBattle;
    Callback _OnPlayerChange;
    Callback _OnCharacterChange;
    Callback _OnError;
    bool _IsErrorInternal = false;
    // Why the game server turned down this device's start of the battle, in the texts the player reads; empty while
    // no start was refused.
    std::string _StartRefusalTitle;
    std::string _StartRefusalMessage;
    bool _IsError = false;
    bool _IsSuddenMultiDataActive = false;
    CREATE_TYPE _RoomType = CREATE_TYPE::NONE;
    std::string _RoomNumber;
    Ref<BattleContext> _BattleContext;
    int _WorldId = 0;
    int _AreaId = 0;
    int _QuestId = 0;
    int _PartyIndex = 0;
    std::vector<int64_t> _PlayerIds;
    std::vector<int> _PartyPositionInSlot;
    std::vector<int> _MainPartyPositions;
    int _MainPlayerIndex = 0;
    std::function<void(int)> _RestrictionError;
};
