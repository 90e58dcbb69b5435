#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "net/multi/MultiManager.h"
#include "support/BattleFixture.h"
#include "support/SyncedFixture.h"

namespace acting_device_cut_test
{
/// The host, whose first hero is about to be flicked, in a room where the second hero is a partner's or, once all
/// partners have gone, alone with both heroes.
class ActingDeviceCut : public support::SyncedFixture<support::BattleFixture>, public testing::WithParamInterface<bool>
{
protected:
    static constexpr uint32_t PartnerId = 4242;

    static std::string StageState() { return StageCtrl::Instance()->Fsm->CurrentState().Name; }
    static bool IsToldOfCut() { return Sees("通信が切断されました。"); }

    [[nodiscard]] testing::AssertionResult Seat(bool hasPartner)
    {
        if (!Start({.Party = {{}, {}}, .Stages = {{.Enemies = {{.At = {4, 5}}}}}}))
            return testing::AssertionFailure() << "the battle did not start";
        BeHost(true);
        MultiManager& multi = *MultiManager::Instance();
        multi.BeginPlaying();
        multi.createUserInfo(multi.getUserId(), 0, true);
        for (const Ref<PlayerBase>& hero : GameMain::Instance()->Players)
            hero->MyUserId = hero->PlayUserId = multi.getUserId();
        if (hasPartner)
        {
            multi.createUserInfo(PartnerId, 1, false);
            Hero(1)->MyUserId = Hero(1)->PlayUserId = PartnerId;
        }
        multi.KeepsRealTime = false;
        return IsAwaitingFlick() ? testing::AssertionSuccess() : testing::AssertionFailure() << Describe();
    }
};

// The acting device whose own link breaks keeps its turn: its player flicks and the move plays out. While the room
// still holds its partner, the loss is told once the partner's hero is to act, a command that can never come, and the
// device then takes that hero over and plays on alone. A device whose session ended because nobody else was left has
// lost no link of its own: nothing is said at all.
TEST_P(ActingDeviceCut, TheActingDeviceKeepsItsTurnAndHearsOfItsCutWhenThePartnerIsToAct)
{
    const bool hasPartner = GetParam();
    ASSERT_TRUE(Seat(hasPartner));
    MultiManager& multi = *MultiManager::Instance();
    ASSERT_TRUE(BreakLink());
    ASSERT_TRUE(Await([&] { return !multi.IsConnect(); }, 300)) << Describe();
    support::RunFrames(90);
    EXPECT_EQ(StageState(), "Battle") << Describe();
    EXPECT_FALSE(IsToldOfCut()) << "the player was told while their own hero was to act";
    ASSERT_TRUE(PlayTurn({-1, 0})) << Describe();

    if (hasPartner)
    {
        ASSERT_TRUE(Await(IsToldOfCut, 900)) << Describe();
        EXPECT_FALSE(Hero()->Busy());
        ASSERT_TRUE(Press("はい")) << Describe();
        EXPECT_FALSE(multi.IsDisConnectDispMes()) << "the loss is still to be explained";
        EXPECT_EQ(Hero(1)->PlayUserId, multi.getUserId()) << "the partner's hero was not taken over";
    }
    ASSERT_TRUE(PlayTurn({-1, 0})) << Describe();
    EXPECT_FALSE(IsToldOfCut());
    EXPECT_TRUE(GameMain::Instance()->IsMaster);
}

// A flick that left before the link broke still plays out in full, and the loss is told only after it.
TEST_F(ActingDeviceCut, AMoveUnderWayWhenTheLinkBreaksPlaysOutBeforeTheLossIsTold)
{
    ASSERT_TRUE(Seat(true));
    MultiManager& multi = *MultiManager::Instance();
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
    ASSERT_TRUE(Await(IsToldOfCut, 900)) << Describe();
}

// A partner who leaves while the turn changes never answers the change: the host hears of it there, instead of waiting
// on the change for good, and its disconnection step takes the change on.
TEST_F(ActingDeviceCut, APartnerWhoLeavesDuringTheTurnChangeIsHeardOfThere)
{
    ASSERT_TRUE(Seat(true));
    Flick({-1, 0});
    ASSERT_TRUE(Await([] { return StageState() == "ChangeTurn"; }, 900)) << Describe();
    support::RunFrames(30);
    ASSERT_EQ(StageState(), "ChangeTurn") << "the change went on without the partner's answer";
    MultiManager::Instance()->addConnectList(false, PartnerId);
    EXPECT_TRUE(Await([] { return StageState() == "DispDisconnect_ChangeTurn"; }, 60)) << Describe();
}

INSTANTIATE_TEST_SUITE_P(Rooms, ActingDeviceCut, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithAPartner" : "LeftAlone"; });
} // namespace acting_device_cut_test
