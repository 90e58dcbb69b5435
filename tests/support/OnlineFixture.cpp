/*
 * Brings up a local server and the services that talk to it, on a temporary profile. SetUp stops
 * short of any login: Authenticate initializes the services and runs the first exchange, and LogIn
 * builds on it with a sign-up and the player's data.
 */
#include "support/OnlineFixture.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioSystem.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "masterdata/MasterDataSystem.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/UserDataSystem.h"
#include "userdata/persist/SaveFile.h"

namespace support
{

void OnlineFixture::SetUp()
{
    _Profile = std::filesystem::temp_directory_path() / ("vantorin-online-" + engine::NewGuid());
    engine::SetProfileFolder(_Profile);
    SaveFileBase::ForgetAll();
    std::vector<std::string> arguments = {"--debug-api", "--seed", "1"};
    const std::vector<std::string> extra = ServerArguments();
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    Server = std::make_unique<LocalServer>(_Profile / "server", std::move(arguments));
    // This override is static and outlives the fixture, so TearDown clears it; otherwise later
    // tests would be pointed at a server that has ended.
    PacketSystem::UrlBaseOverride = Server->Url();

    engine::MountPackedContent(engine::PackedContentFolder());
    const auto services = engine::Node::Create("Services");
    services->KeepAcrossScenes();
    // The dialog's buttons play sounds.
    services->AddComponent<SorvaneLibrary::AudioManager>();
    services->AddComponent<AudioSystem>()->Init();
    services->AddComponent<PacketSystem>();
    services->AddComponent<NewAuthSystem>();
    services->AddComponent<UserDataSystem>();
    engine::Instantiate(engine::Assets::Load<engine::Template>("hud/common/common_hud.prefab"), services);

    std::string error;
    // The tables are read through the asset system, so the content must be mounted before this
    // point.
    const auto read = [](const std::string& path) { return engine::Assets::Load<engine::TextAsset>(path)->Text; };
    ASSERT_TRUE(services->AddComponent<MasterDataSystem>()->LoadTables(read, error)) << error;
}

void OnlineFixture::TearDown()
{
    // The server works in a folder inside the profile, so it ends before the profile is removed.
    Server.reset();
    PacketSystem::UrlBaseOverride.clear();
    SaveFileBase::ForgetAll();
    std::filesystem::remove_all(_Profile);
}

void OnlineFixture::Authenticate()
{
    PacketSystem::Instance()->Initialize();
    NewAuthSystem::Instance()->Initialize();
    UserDataSystem::Instance()->Initialize();
    NewAuthSystem::Instance()->StartAuth();
    // This waits for the exchange to end, not for a ready login, since a new player still has to
    // sign up.
    ASSERT_TRUE(RunUntil([] { return !NewAuthSystem::Instance()->IsBusy(); }));
}

void OnlineFixture::LogIn()
{
    Authenticate();
    NewAuthSystem::Instance()->RequestSignup("テスト");
    ASSERT_TRUE(RunUntil([] { return NewAuthSystem::Instance()->IsReady(); }));
    UserDataSystem::Instance()->RequestUpdateUserData();
    // The request comes first because Settle starts nothing itself and only waits until no update
    // is running.
    Settle();
}

void OnlineFixture::Settle()
{
    ASSERT_TRUE(RunUntil([] { return !UserDataSystem::Instance()->IsUpdating(); }));
}

} // namespace support
