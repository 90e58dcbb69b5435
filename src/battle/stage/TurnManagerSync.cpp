#include "battle/character/CharacterActBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/TurnManager.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/BattleMessages.h"
#include "net/multi/sync/MsgUnitSync.h"

#include <algorithm>

namespace turn_manager_sync
{
constexpr float ReportTimeoutSeconds = 30;
// Once this device has reported, the others have their own 30 seconds to follow; a record that has still not come
// ten seconds after that is lost, and so is the session, rather than the battle waiting for it for ever.
constexpr float SyncWaitSeconds = 40;
constexpr float NeverShown = -1;

bool IsOnline()
{
    return GameMain::Instance()->IsMulti && MultiManager::Instance() && MultiManager::Instance()->isConnect();
}

/// Whether the act, if there is one, may be running while devices compare their state.
bool IsSettled(Ref<ActionManager> acts)
{
    return !acts || !acts->CurrentAction || !acts->CurrentAction->ActParam ||
           acts->CurrentAction->ActParam->SyncChangeTurn != ActionParam::SYNC_TYPE::NONE;
}

/// A guest's enemy whose death the host has not confirmed waits, idle, in its death acts for the turn change: the
/// host's unit sync then either confirms the death or, when the host saw it live, brings it back.
bool IsAwaitingDeathWord(Ref<CharacterBase> unit)
{
    const Ref<EnemyBase> enemy = unit.As<EnemyBase>();
    return enemy && !GameMain::Instance()->IsMaster && enemy->IsDead && !enemy->DieReq && !enemy->Busy();
}

/// Everything that may have state of its own to exchange, in the order that all devices keep.
UnitList SyncedUnits()
{
    using namespace MoveLineGroups;
    UnitList units = UnitsOn(std::array{PLAYER, ENEMY, ENEMY_IDLE, OM});
    const UnitList shells = UnitsOn(ShlLine);
    units.insert(units.end(), shells.begin(), shells.end());
    return units;
}
} // namespace turn_manager_sync

void TurnManager::StartTurnChange()
{
    using namespace turn_manager_sync;
    if (!IsOnline())
    {
        Rno = RNO::PRE_CHANGE_TURN;
        return;
    }

    // Once another device is ready, this one has only so long to follow.
    MultiManager& multi = *MultiManager::Instance();
    if (MsgTurnEndSync->getReceiveDataNum() > 0 && !multi.IsDisconnectTimerMove())
        multi.OnDisconnectTimer(DisconnectTimer::DISCONNECT_TYPE::TURN_SYNC_START, ReportTimeoutSeconds, NeverShown, 0);
    if (IsWaitSync || !WaitSyncChangeTurn())
        return;

    multi.OffDisconnectTimer();
    RaiseSendUnitTurnSync();
    SendTurnEndSync();
    const bool isMaster = GameMain::Instance()->IsMaster;
    multi.OnDisconnectTimer(isMaster ? DisconnectTimer::DISCONNECT_TYPE::TURN_SYNC_MASTER
                                     : DisconnectTimer::DISCONNECT_TYPE::TURN_SYNC_SLAVE,
                            SyncWaitSeconds, NeverShown, 0);
    if (!isMaster)
    {
        Rno = RNO::WAIT_UNIT_SYNC;
        return;
    }
    Rno = RNO::WAIT_TURN_SYNC;
    SendQueueSync();
    SendTurnSync();
}

void TurnManager::WaitUnitSync()
{
    if (ReceiveQueueSync())
    {
        Rno = RNO::WAIT_TURN_SYNC;
        SendTurnSync();
    }
    if (!turn_manager_sync::IsOnline())
        EndSyncWait();
}

void TurnManager::WaitTurnSync()
{
    ReceiveTurnConfirmation();
    if (!turn_manager_sync::IsOnline() || checkChangeTurn())
        EndSyncWait();
}

void TurnManager::EndSyncWait()
{
    Rno = RNO::PRE_CHANGE_TURN;
    if (const Ref<MultiManager> multi = MultiManager::Instance(); multi && multi->IsDisconnectTimerMove())
        multi->OffDisconnectTimer();
}

void TurnManager::ChangeTurnByDisconnectUser()
{
    if (Rno == RNO::WAIT_UNIT_SYNC)
        Rno = RNO::CHANGE_TURN_START;
}

bool TurnManager::WaitSyncChangeTurn() const
{
    using namespace turn_manager_sync;
    return std::ranges::all_of(NodeList, [](const Shared<Node>& node) {
        const Ref<CharacterBase> unit = node->Unit;
        return !unit || IsAwaitingDeathWord(unit) ||
               (IsSettled(unit->ActionManager) && (!unit.As<EnemyBase>() || IsSettled(unit->ActionManagerSub)));
    });
}

void TurnManager::SendTurnEndSync()
{
    const GameMain& game = *GameMain::Instance();
    MsgTurnEndSync->IsMaster = game.IsMaster;
    MsgTurnEndSync->ShortId = MultiManager::Instance()->getShortId();
    MsgTurnEndSync->ComboNum = game.LastComboNum;
    MsgTurnEndSync->TotalDamage = game.LastTotalDamage;
    MsgTurnEndSync->send();
}

void TurnManager::SendTurnSync()
{
    MsgTurnSync->Turn = CurrentTurn;
    MsgTurnSync->send();
}

void TurnManager::SendQueueSync()
{
    const int count = std::min(static_cast<int>(NodeList.size()), ::MsgUnitSync::UNITDATANUM);
    for (int place = 0; place < count; ++place)
        NodeList[place]->Unit->SendUnitSync(*MsgUnitSync, place);
    MsgUnitSync->Num = static_cast<uint8_t>(count);
    MsgUnitSync->ChangeTurnTime = static_cast<uint8_t>(ChangeTurnTime);
    MsgUnitSync->Turn = CurrentTurn;
    MsgUnitSync->send();
}

bool TurnManager::ReceiveQueueSync()
{
    using namespace MoveLineGroups;
    ::MsgUnitSync& message = *MsgUnitSync;
    if (message.getReceiveDataNum() == 0)
        return false;
    const bool isReadable = message.receiveDataToClass(false);
    if (isReadable && message.Turn > CurrentTurn)
        return false;
    message.SetIsReceive(false);
    message.deleteReceiveData(0);
    if (!isReadable || message.Turn < CurrentTurn)
        return false;

    // Each record queues its unit anew, and they come in the host's order.
    ChangeTurnTime = message.ChangeTurnTime;
    const UnitList characters = UnitsOn(std::array{PLAYER, ENEMY, ENEMY_IDLE});
    for (int record = 0; record < message.Num; ++record)
    {
        for (const Ref<UnitBase>& unit : characters)
        {
            if (unit->UID == message.Data.at(record).UID)
                unit->ReceiveUnitSync(message, record);
        }
    }
    return true;
}

void TurnManager::ReceiveTurnConfirmation()
{
    ::MsgTurnSync& message = *MsgTurnSync;
    if (message.getReceiveDataNum() == 0)
        return;
    const bool isReadable = message.receiveDataToClass(false);
    if (isReadable && message.Turn > CurrentTurn)
        return;

    const uint32_t sender = message.getReceiveDataFirst()->getUserId();
    if (isReadable && message.Turn == CurrentTurn &&
        std::ranges::find(TrunEndRecievedList, sender) == TrunEndRecievedList.end())
        TrunEndRecievedList.push_back(sender);
    message.SetIsReceive(false);
    message.deleteReceiveData(0);
}

bool TurnManager::checkChangeTurn() const
{
    return MultiManager::Instance()->CheckSyncList(TrunEndRecievedList);
}

void TurnManager::ClearTurnEndSync()
{
    MsgTurnEndSync->deleteReceiveDataAll();
    if (const Ref<MultiManager> multi = MultiManager::Instance())
        multi->ClearReceiveDataList();
}

void TurnManager::RaiseSendUnitTurnSync()
{
    for (const Ref<UnitBase>& unit : turn_manager_sync::SyncedUnits())
        unit->SendUnitTurnSync.Raise();
}

void TurnManager::RaiseRecvUnitTurnSync()
{
    for (const Ref<UnitBase>& unit : turn_manager_sync::SyncedUnits())
        unit->RecvUnitTurnSync.Raise();
}
