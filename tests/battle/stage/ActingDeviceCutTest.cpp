#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "net/multi/MultiManager.h"
#include "support/BattleFixture.h"
#include "support/SyncedFixture.h"

namespace acting_device_cut_test
{
/// The device whose hero is about to be flicked, in a room with a partner or, once all partners have gone, alone.
class ActingDeviceCut : public support::SyncedFixture<support::BattleFixture>, public testing::WithParamInterface<bool>
{
protected:
    static constexpr uint32_t PartnerId = 4242;

    static std::string StageState() { return StageCtrl::Instance()->Fsm->CurrentState().Name; }
};

// When the acting device's own link breaks while the room still holds its partner, the player is told on the spot,
// before a flick that nobody would see, and plays on alone. A device whose session ended because nobody else was left
// has lost no link of its own: nothing is said and its hero's turn simply goes on.
TEST_P(ActingDeviceCut, TheActingDeviceIsToldOfItsOwnCutButNotOfBeingLeftAlone)
{
    const bool hasPartner = GetParam();
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {4, 5}}}}}}));
    BeHost(true);
    MultiManager& multi = *MultiManager::Instance();
    multi.BeginPlaying();
    multi.createUserInfo(multi.getUserId(), 0, true);
    if (hasPartner)
        multi.createUserInfo(PartnerId, 0, false);
    multi.KeepsRealTime = false;
    ASSERT_TRUE(IsAwaitingFlick());
    ASSERT_TRUE(BreakLink());
    ASSERT_TRUE(Await([&] { return !multi.IsConnect(); }, 300)) << Describe();

    if (hasPartner)
    {
        ASSERT_TRUE(Await([] { return Sees("通信が切断されました。"); }, 300)) << Describe();
        EXPECT_EQ(StageState(), "DispDisconnect_Battle");
        EXPECT_FALSE(Hero()->Busy()) << "the hero moved before its player was told";
        ASSERT_TRUE(Press("はい")) << Describe();
        EXPECT_FALSE(multi.IsDisConnectDispMes()) << "the loss is still to be explained";
    }
    else
    {
        support::RunFrames(90);
        EXPECT_EQ(StageState(), "Battle") << Describe();
        EXPECT_FALSE(Sees("通信が切断されました。"));
    }
    ASSERT_TRUE(PlayTurn({-1, 0})) << Describe();
    EXPECT_TRUE(GameMain::Instance()->IsMaster);
}

// A flick that left before the link broke still plays out in full; the loss is told once the hero has stopped.
TEST_F(ActingDeviceCut, AMoveUnderWayWhenTheLinkBreaksPlaysOutBeforeTheLossIsTold)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {4, 5}}}}}}));
    BeHost(true);
    MultiManager& multi = *MultiManager::Instance();
    multi.BeginPlaying();
    multi.createUserInfo(multi.getUserId(), 0, true);
    multi.createUserInfo(PartnerId, 0, false);
    multi.KeepsRealTime = false;
    ASSERT_TRUE(IsAwaitingFlick());
    Flick({-1, 0});
    ASSERT_TRUE(Await([] { return Hero()->Busy(); }, 30)) << Describe();
    ASSERT_TRUE(BreakLink());
    bool isCutSeenMoving = false;
    bool isToldMoving = false;
    ASSERT_TRUE(Await(
        [&] {
            if (!Hero()->Busy())
                return true;
            isCutSeenMoving |= !multi.IsConnect();
            isToldMoving |= StageState() == "DispDisconnect_Battle";
            return false;
        },
        900))
        << Describe();
    ASSERT_TRUE(isCutSeenMoving) << "the link held until the hero had stopped";
    EXPECT_FALSE(isToldMoving) << "the hero's move was broken off";
    ASSERT_TRUE(Await([] { return Sees("通信が切断されました。"); }, 600)) << Describe();
}

INSTANTIATE_TEST_SUITE_P(Rooms, ActingDeviceCut, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithAPartner" : "LeftAlone"; });
} // namespace acting_device_cut_test
