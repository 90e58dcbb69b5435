/*
 * Runs the battle's exchanges with the other members: stamps, deaths, the answer to a continue,
 * and a keep-alive for quiet stretches. MovePlaying is the per-frame step and ends the session
 * when the disconnect timer runs out or too few members remain; it needs the channels from
 * CreateChannels. A channel's fields serve both directions, so a received value has to be used
 * before the next send or receive overwrites it.
 */
#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/BattleHudManager.h"

namespace multi_manager_battle
{
constexpr float KeepAliveSeconds = 10;

void RequestDeath(uint32_t uid)
{
    const Ref<UnitBase> unit = UnitManager::Instance()->GetUnit(uid);
    const Ref<EnemyBase> enemy = unit.As<EnemyBase>();
    // Peers can only request the death of enemies and players; a uid of another type is ignored,
    // and so is a player who no longer exists.
    if (!enemy && UIDGenerator::GetType(uid) != UIDGenerator::TYPE::PLAYER)
    {
        return;
    }
    if (unit)
    {
        unit->DieReq = true;
    }
    if (enemy && enemy->IsBoss)
    {
        enemy->OnAngerEnd();
    }
}
} // namespace multi_manager_battle

void MultiManager::MovePlaying()
{
    ExchangeStamps();
    sendConnectSync();
    recvDieSync();
    // In this type of session the timer never runs, so only the member count below can end it
    // here.
    if (createType != CREATE_TYPE::IKINARI_MULTI)
    {
        DisconnectTimer.Move();
        if (DisconnectTimer.IsDisconnect())
        {
            const bool wasOwnPlayer = DisconnectTimer.Type() == ::DisconnectTimer::DISCONNECT_TYPE::OPERATE_MASTER;
            EndSession(wasOwnPlayer ? NET_ERROR::OPERATION_TIMEOUT : NET_ERROR::TIMEOUT);
        }
    }
    if (getConnectUserCount() <= 1)
    {
        EndSession(NET_ERROR::DISCONNECT);
    }
}

void MultiManager::EndSession(NET_ERROR error)
{
    // Setting the error first matters: when Move later notices the closed connection,
    // setDisconnect finds an error and keeps this code.
    SetError(error);
    closeSession();
    mRno = MATCH_RNO::INVALID;
}

void MultiManager::SendStamp(uint8_t stampId)
{
    stampMessage->stampId = stampId;
    stampMessage->send(true);
}

void MultiManager::ExchangeStamps()
{
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    if (!hud || !GameMain::Instance())
    {
        // Stamps that have come stay queued until both the HUD and the battle exist.
        return;
    }
    if (hud->IsCommunicationMenuIsResult())
    {
        const int stampId = hud->GetCommunicationMenuStampId();
        hud->ClearCommunicationMenuResult();
        SendStamp(static_cast<uint8_t>(stampId));
    }
    while (GetStampDataNum() > 0)
    {
        const uint32_t senderId = GetStampUserIdFirst();
        const uint8_t stampId = GetStampIdFirst();
        // Both values are read before the frame goes. It is removed even if no player matches the
        // sender, or the loop would not end.
        DeleteStampDataFirst();
        const PlayerList& players = GameMain::Instance()->Players;
        const auto sender = std::ranges::find_if(
            players, [senderId](const Ref<PlayerBase>& unit) { return unit->PlayUserId == senderId; });
        if (sender != players.end() && (*sender)->BattleHudCharacterContext)
        {
            hud->CallCommunicationMenuStamp((*sender)->BattleHudCharacterContext, stampId);
        }
    }
}

uint32_t MultiManager::GetStampUserIdFirst() const
{
    const MultiMessage::Frame frame = stampMessage ? stampMessage->getReceiveDataFirst() : nullptr;
    return frame ? frame->getUserId() : 0;
}

// The stamp stays queued.
uint8_t MultiManager::GetStampIdFirst() const
{
    return stampMessage && stampMessage->receiveDataToClass(false) ? stampMessage->stampId : 0;
}

void MultiManager::DeleteStampDataFirst() const
{
    if (stampMessage)
    {
        stampMessage->deleteReceiveData(0);
    }
}

void MultiManager::sendConnectSync()
{
    // Any traffic restarts the count, so the keep-alive goes out only after silence: with frames
    // of 0.5 s, on the twentieth without a send. TakeHasSent clears its flag, so a second caller
    // would hide traffic from this count.
    _SecondsSinceSend = TakeHasSent() ? 0 : _SecondsSinceSend + engine::Time::UnscaledDelta();
    if (_SecondsSinceSend >= multi_manager_battle::KeepAliveSeconds)
    {
        MsgConnectSync->send();
        _SecondsSinceSend = 0;
    }
}

void MultiManager::sendDieSync(uint32_t uid)
{
    if (MsgDieSync)
    {
        // The message carries 16 bits, so only uids up to 65535 arrive unchanged.
        MsgDieSync->UID = static_cast<uint16_t>(uid);
        MsgDieSync->send();
    }
}

void MultiManager::recvDieSync()
{
    // Runs from the newest down, so that taking out frame 2 leaves frames 1 and 0 at their
    // indexes.
    for (int i = MsgDieSync->getReceiveDataNum() - 1; i >= 0; --i)
    {
        if (MsgDieSync->receiveDataToClass(i, true) && UnitManager::Instance())
        {
            multi_manager_battle::RequestDeath(MsgDieSync->UID);
        }
    }
}

void MultiManager::sendContinueSync(bool isContinue)
{
    if (MsgContinueSync)
    {
        MsgContinueSync->isContinue = isContinue;
        MsgContinueSync->send();
    }
}

bool MultiManager::recvContinueSync(bool& isContinue)
{
    if (MsgContinueSync && !MsgContinueSync->receiveDataToClass(true))
    {
        return false;
    }
    // Without a channel no answer can come, so the caller gets true with isContinue false instead
    // of waiting.
    isContinue = MsgContinueSync && MsgContinueSync->isContinue;
    return true;
}

void MultiManager::OnDisconnectTimer(::DisconnectTimer::DISCONNECT_TYPE type, float seconds, float dispTime, int order)
{
    DisconnectTimer.TimerOn(type, seconds, dispTime, order, GetTurnPass());
}

void MultiManager::OffDisconnectTimer()
{
    DisconnectTimer.IsTimeoutOnce = false;
    DisconnectTimer.TimerOff();
}
