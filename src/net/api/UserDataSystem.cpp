/*
 * Sends requests, polls them each frame, and lets their answers fill the cached records. A queued
 * entry ties together the packet, its callbacks and an outcome shared with the caller, who can
 * watch it while the request is under way. UpdateQueue re-sends what got no verdict from the
 * server; otherwise it removes the entry, writes the outcome and runs a callback.
 */
#include "net/api/UserDataSystem.h"

#include "app/GameDateTimeSystem.h"
#include "net/api/requests/AccountRequests.h"
#include "net/api/requests/DebugRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/UserDataUser.h"

REFLECT(UserDataSystem, engine::Component);

void UserDataSystem::Initialize()
{
    _Cache = {};
    _UserDataEdits.clear();
    _UserDataApplies.clear();
    _PacketApply.clear();
    // Entries dropped here never run their callbacks, and their outcomes keep both flags false.
    _Packets.clear();
    PlayerRealTimeInfoTime = {};
}

void UserDataSystem::OnFrame()
{
    UpdateQueue();
    _UpdateApplyPacket();
}

UserDataSystem::Outcome UserDataSystem::_RequestUserDataUpdate(Ref<PacketObject> packet,
                                                               std::function<void()> on_success, ErrorCallback on_error)
{
    const Outcome outcome = New<RequestOutcome>();
    _Packets.push_back({packet, std::move(on_success), std::move(on_error), outcome});
    packet->Send();
    return outcome;
}

void UserDataSystem::UpdateQueue()
{
    const auto isDone = [](const PacketData& entry) { return entry.Packet && entry.Packet->IsDone(); };

    // A step may queue further requests or empty the queue, so every round searches it afresh.
    for (auto found = std::ranges::find_if(_Packets, isDone); found != _Packets.end();
         found = std::ranges::find_if(_Packets, isDone))
    {
        const Ref<PacketObject> packet = found->Packet;
        // Neither flag set means the server gave no verdict, so the entry stays queued and goes
        // out again. Send must make IsDone false, or the search would find this entry forever.
        if (!packet->IsSuccess && !packet->IsProcessError)
        {
            packet->Send();
            continue;
        }

        // Taken out before any callback runs, since a callback may call Initialize and destroy the
        // list node.
        const PacketData entry = std::move(*found);
        _Packets.erase(found);
        // Lets PacketSystem destroy the node and drop the request in its OnFrame.
        packet->IsUsed = true;
        *entry.Result = {packet->IsSuccess, packet->IsProcessError, packet->IsSuccess ? "" : packet->ErrorCode};
        // The outcome is already written, so callbacks can read it. OnSuccess is called unchecked
        // and must not be empty; OnError may be.
        if (packet->IsSuccess)
            entry.OnSuccess();
        else if (entry.OnError)
            entry.OnError(packet->ErrorCode);
    }
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateUserData()
{
    return Request<PacketObjectHomeHome>({}, cache::Into(_Cache._UserData));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateTutorialData()
{
    // Fills the same record as RequestUpdateUserData; the kind tells UpdateData which sort of
    // reply it gets.
    return Request<PacketObjectTutorialHome>({}, [this](const auto& reply) {
        cache::Fill(_Cache._UserData).UpdateData(reply, UserDataUser::HomeKind::Tutorial);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateSuddenlyMultiData()
{
    return Request<PacketObjectSuddenlyMultiHome>({}, [this](const auto& reply) {
        cache::Fill(_Cache._UserData).UpdateData(reply, UserDataUser::HomeKind::SuddenlyMulti);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdatePlayerRealTimeInfo()
{
    return Request<PacketObjectPlayerRealTimeInfo>({}, [this](const auto& reply) {
        // With no record yet, the reply is dropped and the refresh time stays unchanged.
        if (!_Cache._UserData)
            return;
        if (reply.player)
            _Cache._UserData->UpdateData(*reply.player);
        // Stamped even when the reply carries no player.
        PlayerRealTimeInfoTime = GameDateTimeSystem::Now();
    });
}

UserDataSystem::Outcome UserDataSystem::RequestSuddenlyMultiFinish(bool is_host, int guest_count)
{
    return Request<PacketObjectSuddenlyMultiFinish>({is_host, guest_count}, [this](const auto& reply) {
        _Cache._SuddenlyMultiHostRewardCount = reply.reward_count;
    });
}

UserDataSystem::Outcome UserDataSystem::RequestDebugMoney(int quantity)
{
    return Request<PacketObjectDebugMoney>({quantity});
}
