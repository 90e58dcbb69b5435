/*
 * Starts a game session on a temporary profile and takes it through the title, the sign-up and the
 * loading of master data, running frames between the steps until each has finished. The optional
 * clock is set in between, before the player exists. Teardown ends the session before its folder
 * goes.
 */
#include "support/GameTest.h"

#include "app/GameDateTimeSystem.h"
#include "app/bridge/SendLogKitComponent.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/PackedContent.h"
#include "engine/platform/Digest.h"
#include "masterdata/MasterDataSystem.h"
#include "net/api/NewAuthSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"

#include <httplib.h>

namespace support
{

void GameTest::SetUp()
{
    _Profile = std::filesystem::temp_directory_path() / ("vantorin-test-" + engine::NewGuid());
    _Session.emplace(GameSession::Options{.Profile = _Profile, .LocalServerArguments = ServerArguments});
    ASSERT_TRUE(Await([] { return Sees("Version"); }));
    if (GameClock)
    {
        const auto now = engine::DateTime::Parse(*GameClock);
        ASSERT_TRUE(now) << *GameClock;
        // The game time is local to the target time zone, so its offset is taken off for the wall
        // clock: with an offset of nine hours, 12:00 would be set as 03:00. The server gets the
        // unshifted text.
        engine::WallClock::Set(*now - engine::TimeSpan(GameDateTimeSystem::TargetTimezoneHour,
                                                       GameDateTimeSystem::TargetTimezoneMinute, 0));
        const auto set = httplib::Client(_Session->ServerUrl())
                             .Post("/api/debug/set_clock", R"({"now":")" + *GameClock + "\"}", "application/json");
        ASSERT_TRUE(set && set->status == 200) << "the server's clock was not set";
    }
    NewAuthSystem::Instance()->RequestSignup("テスト");
    // Bundle preparation has to end as well as the sign-up before the steps below begin.
    ASSERT_TRUE(
        Await([] { return NewAuthSystem::Instance()->IsReady() && !AssetBundleSystem::Instance()->IsPreparing(); }));
    SendLogKitComponent::Instance()->Initialize();
    MasterDataSystem::Instance()->Load();
    ASSERT_TRUE(Await([] { return MasterDataSystem::Instance()->IsReady(); }));
}

void GameTest::TearDown()
{
    _Session.reset();
    std::filesystem::remove_all(_Profile);
}

bool GameTest::Await(const std::function<bool()>& condition)
{
    constexpr int PatienceFrames = 3600;
    // The limit counts frames, not seconds; a condition that stays false makes this return false.
    return RunUntil(condition, PatienceFrames);
}

void GameTest::LoadHomeIcons()
{
    engine::MountPackedContent(engine::PackedContentFolder(), {});
    IconHolderSystem::Instance()->LoadHomeIcon();
    ASSERT_TRUE(Await([] { return IconHolderSystem::Instance()->IsHomeIconLoaded(); }));
}

} // namespace support
