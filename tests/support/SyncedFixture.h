#pragma once

#include "battle/framework/GameMain.h"
#include "battle/framework/UnitBase.h"
#include "net/multi/MultiManager.h"
#include "net/multi/MultiMessage.h"
#include "support/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace support
{

/// A battle fixture whose battle is one side of a multiplayer pair. The far side is a loopback peer through which a
/// test reads what this side sends and hands it frames as the other side would.
template <class Fixture>
class SyncedFixture : public Fixture
{
protected:
    /// Once the battle has begun, so that the connection belongs to it.
    void BeHost(bool isHost)
    {
        if (!Peer)
            Peer.emplace();
        GameMain& game = *GameMain::Instance();
        game.IsMulti = true;
        game.IsMaster = isHost;
    }

    /// What the host has queued, as the guest will receive it.
    std::vector<uint8_t> Sent() const
    {
        MultiManager::Instance()->sendSocketDataEntry();
        SocketData frame = Peer->ReadFrame();
        frame.decode(LoopbackPeer::Key);
        return {frame.Payload().begin(), frame.Payload().end()};
    }

    /// Hands the host's frame to the guest's copy, as the next turn change does.
    [[nodiscard]] testing::AssertionResult Receive(MultiMessage& channel, const std::vector<uint8_t>& payload,
                                                   UnitBase& unit) const
    {
        Peer->Write(LoopbackPeer::OnWire(channel.NetworkId(), payload));
        if (!LoopbackPeer::Await([&] { return channel.getReceiveDataNum() > 0; }))
            return testing::AssertionFailure() << "the frame did not arrive";
        unit.RecvUnitTurnSync.Raise();
        return testing::AssertionSuccess();
    }

    /// Drops the far side, as a partner whose link breaks, and waits until the connection's worker has seen the link
    /// down. The worker looks at its socket on passes of its own, in real time, so a battle whose frames do not keep
    /// real time could run through any number of them before then; from here on the next frame sees the loss.
    [[nodiscard]] testing::AssertionResult BreakLink()
    {
        Peer.reset();
        if (!LoopbackPeer::Await([] { return !MultiManager::Instance()->isConnect(); }))
            return testing::AssertionFailure() << "the connection never saw its link go down";
        return testing::AssertionSuccess();
    }

    void TearDown() override
    {
        if (GameMain::Instance())
            GameMain::Instance()->IsMulti = false;
        Fixture::TearDown();
    }

    std::optional<LoopbackPeer> Peer;
};

} // namespace support
