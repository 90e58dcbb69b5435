#pragma once

#include "battle/framework/UnitSingleton.h"

#include <cstdint>
#include <string>
#include <vector>

class CharacterBase;
class MsgTurnEndSync;
class MsgTurnSync;
class MsgUnitSync;

/// A character's place in the turn queue.
struct TurnNode
{
    Ref<CharacterBase> Unit;
    std::string UnitName;
    int WaitingTime = 0;
    int Index = 0;
};

/// The turn queue, ordered by waiting time, and the handshake that keeps devices in step as a turn changes.
class TurnManager : public UnitSingleton<TurnManager>
{
public:
    using Node = ::TurnNode;

    enum class RNO
    {
        MOVE,
        CHANGE_TURN_START,
        WAIT_UNIT_SYNC,
        WAIT_TURN_SYNC,
        PRE_CHANGE_TURN,
        CHANGE_TURN
    };
    enum class CHANGE_TURN_TYPE
    {
        NONE,
        BY_TIME,
        BY_INDEX
    };

    /// A waiting time of this or more does not count down.
    static constexpr int WaitTimeMax = 100;

    RNO Rno = RNO::MOVE;
    std::vector<Shared<Node>> NodeList;
    int CurrentTurn = 0;
    int GameTurnCount = 0;
    int UserNum = 0;
    Shared<::MsgUnitSync> MsgUnitSync;
    Shared<::MsgTurnSync> MsgTurnSync;
    Shared<::MsgTurnEndSync> MsgTurnEndSync;
    std::vector<uint32_t> TrunEndRecievedList;
    Ref<CharacterBase> ChangeTurnUnit;
    int ChangeTurnTime = 0;
    CHANGE_TURN_TYPE ChangeTurnType = CHANGE_TURN_TYPE::NONE;
    bool IsTurnChangeEnd = false;
    bool IsWaitSync = false; ///< Holds the multiplayer handshake back, as while a player dies.

    static Ref<TurnManager> CreateTurnManager();

    void Init() override;
    void Move() override;
    void Final() override;
    void InitTurn(bool resetTurnCount);

    /// Whether this device has sent or awaits the turn's state and has not yet passed the turn on. Each device waits a
    /// different number of frames for the others, and a guest has already taken the host's poses, so nothing may move
    /// from then until the next turn starts.
    bool IsChangingTurnWithPeers() const
    {
        return Rno == RNO::WAIT_UNIT_SYNC || Rno == RNO::WAIT_TURN_SYNC || Rno == RNO::PRE_CHANGE_TURN ||
               Rno == RNO::CHANGE_TURN;
    }

    /// The character whose turn it is or will be next; none while the queue is empty.
    Ref<CharacterBase> HeadUnit() const;
    /// Queues the unit behind everyone who waits no longer than it does.
    Shared<Node> Entry(Ref<CharacterBase> unit, int waitingTime);
    Shared<Node> EntryByIndex(Ref<CharacterBase> unit, int index);
    void Remove(Ref<CharacterBase> unit);
    void ChangeOrderByTime(Ref<CharacterBase> unit, int waitingTime);
    void ChangeOrderByIndex(Ref<CharacterBase> unit, int index);
    int FindPlayerIndex(int index) const;
    /// Not called yet: a turn order that starts from the first living player would call this.
    int FindFirstPlayerIndex() const { return FindPlayerIndex(0); }
    /// Not called yet: a turn order that ends with the last living player would call this.
    int FindLastPlayerIndex() const;

    /// Counts down until the head is due and gives it the turn.
    void StandbyTurn();
    void DecrementWaitingTime();
    /// Starts the turn change, at whose end the head is queued again with this waiting time.
    void ChangeTurnByTime(int waitingTime);
    void ChangeTurnByDisconnectUser();
    /// The host's record of every queued unit, for the guests.
    void SendQueueSync();
    /// Applies the host's record of this turn; false while there is none.
    bool ReceiveQueueSync();

private:
    void StartTurnChange();
    void WaitUnitSync();
    void WaitTurnSync();
    /// The turn change goes on, and the countdown that guarded the wait stops.
    void EndSyncWait();
    void PrepareTurnChange();
    void ApplyTurnChange();
    void ChangeTurnByTimeCallback(Ref<CharacterBase> unit, int waitingTime);
    static void ResurrectUnit();
    void CleanupDeadUnit();

    bool WaitSyncChangeTurn() const;
    void SendTurnEndSync();
    void SendTurnSync();
    void ReceiveTurnConfirmation();
    bool checkChangeTurn() const;
    void ClearTurnEndSync();
    static void RaiseSendUnitTurnSync();
    static void RaiseRecvUnitTurnSync();
};
