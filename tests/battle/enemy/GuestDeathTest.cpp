#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/stage/TurnManager.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/BattleMessages.h"
#include "net/multi/sync/MsgUnitSync.h"
#include "support/SyncedFixture.h"

namespace guest_death_test
{
/// An enemy that has died on a guest, which waits for the device running the battle to confirm the death.
class GuestDeath : public support::SyncedFixture<EnemyFixture>
{
protected:
    static constexpr uint32_t HostId = 4242;

    void JoinAsGuest()
    {
        BeHost(false);
        MultiManager& multi = *MultiManager::Instance();
        multi.BeginPlaying();
        multi.createUserInfo(multi.getUserId(), 0, true);
        multi.createUserInfo(HostId, 0, false);
        GameMain::Instance()->masterUserId = HostId;
    }

    [[nodiscard]] Outcome KillOnAGuest(Ref<EnemyBase> enemy)
    {
        if (!Peer)
            JoinAsGuest();
        // As the turn's unit sync tells a guest of a death.
        enemy->DamageCtrl->SetHP(0);
        enemy->OnSyncDie();
        return Await([&] { return IsIn(enemy, "EmActDropItem"); }, 600);
    }

    static bool IsIn(Ref<EnemyBase> enemy, std::string_view act)
    {
        const auto& current = enemy->ActionManager->CurrentAction;
        return current && engine::ClassOf(*current).Name == act;
    }
};

enum class Drop
{
    OwnLink,
    MasterLeft,
};

class GuestDeathAfterADrop : public GuestDeath, public testing::WithParamInterface<Drop>
{
};

// While the link holds, the body waits for the host's word; once that word can no longer come, because this device
// is out of the room or the device running the battle has left it, the death stands as seen and the body goes.
TEST_P(GuestDeathAfterADrop, TheBodyStopsWaitingForTheHostOnceItsWordCanNoLongerCome)
{
    ASSERT_TRUE(Meet({{.At = {0, 3}, .FirstWait = 30}, {.At = {2, 4}, .FirstWait = 30}}));
    const Ref<EnemyBase> enemy = Enemy();
    ASSERT_TRUE(KillOnAGuest(enemy)) << Describe();
    support::RunFrames(120);
    ASSERT_TRUE(IsIn(enemy, "EmActDropItem")) << Describe();
    EXPECT_FALSE(enemy->DieReq);

    // The acting hero's move has arrived, so the battle plays it out rather than handing the turn on at once.
    Hero(0)->IsSkillReceived = true;
    MultiManager& multi = *MultiManager::Instance();
    if (GetParam() == Drop::OwnLink)
        multi.setDisconnect();
    else
        multi.addConnectList(false, HostId);
    EXPECT_TRUE(Await([&] { return enemy->Fsm->CurrentState().Name == "DieEnd"; }, 300)) << Describe();
}

// The host's word that comes in time ends the idle wait: the vanish holds the battle as it does on the host, and the
// body goes on to its end.
TEST_F(GuestDeath, TheHostsWordInTimePlaysTheVanishOutBusy)
{
    ASSERT_TRUE(Meet({{.At = {0, 3}, .FirstWait = 30}, {.At = {2, 4}, .FirstWait = 30}}));
    const Ref<EnemyBase> enemy = Enemy();
    ASSERT_TRUE(KillOnAGuest(enemy)) << Describe();
    support::RunFrames(2);
    ASSERT_FALSE(enemy->Busy());

    // As the host's die message for this enemy sets it.
    enemy->DieReq = true;
    support::RunFrames(2);
    EXPECT_TRUE(enemy->Busy()) << Describe();
    EXPECT_TRUE(Await([&] { return enemy->Fsm->CurrentState().Name == "DieEnd"; }, 120)) << Describe();
}

/// What the host saw of the enemy that this guest saw die.
enum class HostSaw
{
    ItLive,
    ItDieButItsWordWasLost,
};

class GuestDeathUnconfirmed : public GuestDeath, public testing::WithParamInterface<HostSaw>
{
protected:
    /// The host's state of the whole queue for this turn, as its turn change sends it.
    static std::vector<uint8_t> HostQueueSync()
    {
        const TurnManager& turns = *TurnManager::Instance();
        MsgUnitSync& channel = *turns.MsgUnitSync;
        GameMain& game = *GameMain::Instance();
        game.IsMaster = true;
        for (size_t place = 0; place < turns.NodeList.size(); ++place)
            turns.NodeList[place]->Unit->SendUnitSync(channel, static_cast<int>(place));
        game.IsMaster = false;
        channel.Num = static_cast<uint8_t>(turns.NodeList.size());
        channel.Turn = turns.CurrentTurn;
        channel.messageCreate();
        const auto payload = channel.getSocketData().Payload();
        return {payload.begin(), payload.end()};
    }

    /// The host's word that it has the turn's state of every device.
    void ConfirmTurnFromHost() const
    {
        const TurnManager& turns = *TurnManager::Instance();
        turns.MsgTurnSync->Turn = turns.CurrentTurn;
        turns.MsgTurnSync->messageCreate();
        SocketData frame = SocketData::FromPayload(turns.MsgTurnSync->getSocketData().Payload());
        frame.setDataSize(static_cast<uint16_t>(frame.getSize()));
        frame.setNetworkId(turns.MsgTurnSync->NetworkId());
        frame.setUserId(HostId);
        frame.encode(support::LoopbackPeer::Key);
        frame.setCrc();
        Peer->Write(frame.data);
    }
};

// The two devices disagree on a kill and the host's word of the death does not come: the body may neither hold the
// battle busy nor hold the turn change back, or both devices wait for each other for ever. The host's unit sync then
// settles it: an enemy that the host saw live comes back, and a death that the host saw too stands.
TEST_P(GuestDeathUnconfirmed, TheTurnChangesAndTheHostsStateStands)
{
    ASSERT_TRUE(Meet({{.At = {0, 3}, .FirstWait = 30}, {.At = {2, 4}, .FirstWait = 30}}));
    const Ref<EnemyBase> enemy = Enemy();
    const int hp = enemy->DamageCtrl->HP();
    JoinAsGuest();
    // The turn's channels join the connection that the pair now has.
    TurnManager& turns = *TurnManager::Instance();
    turns.Init();
    std::vector<uint8_t> hostSync;
    if (GetParam() == HostSaw::ItLive)
        hostSync = HostQueueSync();
    ASSERT_TRUE(KillOnAGuest(enemy)) << Describe();
    if (GetParam() == HostSaw::ItDieButItsWordWasLost)
        hostSync = HostQueueSync();

    // The hero's own move is played out and its turn ends, as on the device that flicked it.
    const int turn = turns.CurrentTurn;
    ASSERT_TRUE(Await([] { return PassHeroTurn(); })) << Describe();
    Hero(0)->Fsm->ShiftState("Footwork");
    ASSERT_TRUE(Await([&] { return turns.Rno == TurnManager::RNO::WAIT_UNIT_SYNC; }, 600)) << Describe();
    EXPECT_TRUE(IsIn(enemy, "EmActDropItem")) << Describe();
    EXPECT_FALSE(enemy->Busy());

    Peer->Write(support::LoopbackPeer::OnWire(turns.MsgUnitSync->NetworkId(), hostSync));
    ConfirmTurnFromHost();
    ASSERT_TRUE(Await([&] { return turns.CurrentTurn > turn; }, 600)) << Describe();
    if (GetParam() == HostSaw::ItLive)
    {
        EXPECT_FALSE(enemy->IsDead) << Describe();
        EXPECT_EQ(enemy->DamageCtrl->HP(), hp);
        // The wait cleared nothing of the body, so the living enemy keeps its plate.
        EXPECT_TRUE(enemy->HpGaugeDisp);
        EXPECT_TRUE(Await([&] { return !IsIn(enemy, "EmActDropItem") && !enemy->Busy(); }, 120)) << Describe();
    }
    else
    {
        EXPECT_TRUE(enemy->EraseReq && enemy->DieReq) << Describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Disagreements, GuestDeathUnconfirmed,
                         testing::Values(HostSaw::ItLive, HostSaw::ItDieButItsWordWasLost),
                         [](const auto& info) { return info.param == HostSaw::ItLive ? "ItLive" : "ItDied"; });

INSTANTIATE_TEST_SUITE_P(Drops, GuestDeathAfterADrop, testing::Values(Drop::OwnLink, Drop::MasterLeft),
                         [](const auto& info) { return info.param == Drop::OwnLink ? "OwnLink" : "MasterLeft"; });
} // namespace guest_death_test
