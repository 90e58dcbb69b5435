#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "core/fsm/Fsm.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/BattleMessages.h"
#include "support/BattleFixture.h"
#include "support/SyncedFixture.h"
#include "support/engine/EngineTest.h"

namespace shared_revival_test
{
/// A shared battle in which the second hero has fallen just ahead of the first, on the first hero's dash line.
class SharedRevival : public support::SyncedFixture<support::BattleFixture>
{
protected:
    [[nodiscard]] Outcome FellOnTheDashLine(bool isHost)
    {
        if (Outcome started = Start({.Party = {{}, {.At = {0, -2}}}, .Stages = {{.Enemies = {{.At = {4, 4}}}}}});
            !started)
            return started;
        BeHost(isHost);
        // A channel registers with the connection that is there when it is made.
        GameMain::Instance()->MsgPlayerResurrect = New<MsgPlayerResurrect>();
        MultiManager& multi = *MultiManager::Instance();
        multi.BeginPlaying();
        multi.createUserInfo(multi.getUserId(), 0, true);
        const Ref<PlayerBase> fallen = Hero(1);
        fallen->DamageHP(static_cast<int>(fallen->DamageCtrl->HPMax()), false);
        return Await([&] { return fallen->IsDead && fallen->Fsm->CurrentState().Name == "Die" && IsAwaitingFlick(); },
                     600);
    }

    static Vec2 TowardsTheBody()
    {
        const Vec3 way = Hero(1)->Position - Hero(0)->Position;
        return Vec2{way.x, way.z}.Normalized();
    }

    static bool IsRevivalAsked(const Ref<PlayerBase>& hero)
    {
        return hero->PlResurrectReq == PlayerBase::RESURRECT_REQ_TYPE::NORMAL || !hero->IsDead;
    }
};

// The device running the battle sees the dash over the body, asks for the revival and tells the guests whom it revives.
TEST_F(SharedRevival, TheHostRevivesAHeroThatAnAllyDashesOverAndNamesItToTheGuests)
{
    ASSERT_TRUE(FellOnTheDashLine(true));
    const Ref<PlayerBase> fallen = Hero(1);
    ASSERT_TRUE(Hero(0)->IsMyTurn);
    // A gentle flick, so that the dash is seen inside the revival radius on some frame.
    Flick(TowardsTheBody(), 40);
    ASSERT_TRUE(Await([&] { return IsRevivalAsked(fallen); }, 300)) << Describe();

    // What went out on the revival channel.
    MsgPlayerResurrect told;
    ASSERT_TRUE(told.receiveDataToClass(GameMain::Instance()->MsgPlayerResurrect->getSocketData()));
    EXPECT_EQ(told.UID, fallen->UID);
}

// Only the device whose hero dashes decides a revival: a device that watches the dash leaves the body lying until
// that word comes, and then the named hero rises.
TEST_F(SharedRevival, AWatchingDeviceRevivesOnlyTheHeroThatItIsTold)
{
    ASSERT_TRUE(FellOnTheDashLine(false));
    const Ref<PlayerBase> fallen = Hero(1);
    Flick(TowardsTheBody(), 40);
    GameMain::Instance()->IsMaster = false;
    support::RunFrames(120);
    EXPECT_FALSE(IsRevivalAsked(fallen)) << Describe();

    MsgPlayerResurrect word;
    word.UID = static_cast<uint16_t>(fallen->UID);
    word.messageCreate();
    GameMain::Instance()->MsgPlayerResurrect->recv(word.getSocketData());
    EXPECT_TRUE(Await([&] { return IsRevivalAsked(fallen); }, 30));
}
} // namespace shared_revival_test
