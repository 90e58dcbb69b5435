#include "battle/enemy/EnemyFixture.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/stage/TurnManager.h"
#include "net/multi/MultiManager.h"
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

// The two devices disagree on a kill and the host's word of the death does not come: the body may neither hold the
// battle busy nor hold the turn change back, or both devices wait for each other for ever. The guest reaches the
// turn's handshake, whose unit sync then settles the death either way.
TEST_F(GuestDeath, AnUnconfirmedDeathLetsTheTurnChange)
{
    ASSERT_TRUE(Meet({{.At = {0, 3}, .FirstWait = 30}, {.At = {2, 4}, .FirstWait = 30}}));
    const Ref<EnemyBase> enemy = Enemy();
    ASSERT_TRUE(KillOnAGuest(enemy)) << Describe();

    // The hero's own move is played out and its turn ends, as on the device that flicked it.
    ASSERT_TRUE(Await([] { return PassHeroTurn(); })) << Describe();
    Hero(0)->Fsm->ShiftState("Footwork");
    const TurnManager& turns = *TurnManager::Instance();
    EXPECT_TRUE(Await([&] { return turns.Rno == TurnManager::RNO::WAIT_UNIT_SYNC; }, 600)) << Describe();
    EXPECT_TRUE(IsIn(enemy, "EmActDropItem")) << Describe();
    EXPECT_FALSE(enemy->Busy());
}

INSTANTIATE_TEST_SUITE_P(Drops, GuestDeathAfterADrop, testing::Values(Drop::OwnLink, Drop::MasterLeft),
                         [](const auto& info) { return info.param == Drop::OwnLink ? "OwnLink" : "MasterLeft"; });
} // namespace guest_death_test
