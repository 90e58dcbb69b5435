/*
 * Counts the device's vibrations around two turns of the same battle, first played alone and then
 * shared, with the player's setting on or off. The battle becomes a shared one halfway, when the
 * test makes itself host and registers its own user.
 */
#include "battle/framework/GameMain.h"
#include "engine/platform/Device.h"
#include "net/multi/MultiManager.h"
#include "support/BattleFixture.h"
#include "support/SyncedFixture.h"
#include "userdata/persist/PersistSetting.h"

namespace turn_notice_test
{
class TurnNotice : public support::SyncedFixture<support::BattleFixture>, public testing::WithParamInterface<bool>
{
protected:
    void TearDown() override
    {
        // The setting is static and outlives the fixture, so it is put back before the next test
        // can see it.
        PersistSetting::setting.Data().IsTrunNortificateVibration = false;
        SyncedFixture::TearDown();
    }
};

// In a shared battle the device buzzes once when its own hero's turn comes, if the player asked for it; alone it
// never does.
TEST_P(TurnNotice, TheDeviceBuzzesAtItsOwnTurnOnlyWhenAskedAndOnlyInASharedBattle)
{
    const bool isAsked = GetParam();
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {4, 5}}}}}}));
    PersistSetting::setting.Data().IsTrunNortificateVibration = isAsked;
    // The counter may already hold earlier vibrations, so the checks compare with this value and
    // not with zero.
    const int before = engine::Device::Vibrations();
    ASSERT_TRUE(PlayTurn({1, 0}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(engine::Device::Vibrations(), before) << "a battle alone";

    BeHost(true);
    MultiManager& multi = *MultiManager::Instance();
    multi.BeginPlaying();
    multi.createUserInfo(multi.getUserId(), 0, true);
    ASSERT_TRUE(PlayTurn({-1, 0}));
    ASSERT_TRUE(AwaitPlayerTurn()) << Describe();
    // The turn alone added nothing, so the first count still serves as the base here.
    EXPECT_EQ(engine::Device::Vibrations(), before + (isAsked ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Settings, TurnNotice, testing::Bool(),
                         [](const auto& info) { return info.param ? "Asked" : "NotAsked"; });
} // namespace turn_notice_test
