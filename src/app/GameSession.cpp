#include "app/GameSession.h"

#include "app/LocalServer.h"
#include "app/SceneNames.h"
#include "app/billing/PaymentKitComponent.h"
#include "app/bridge/DeeplinkComponent.h"
#include "app/bridge/GameKit.h"
#include "engine/assets/PackedContent.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/scene/Frame.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "userdata/persist/SaveFile.h"

GameSession::Prepared GameSession::Prepare(const Options& options)
{
    if (!options.Profile.empty())
        engine::SetProfileFolder(options.Profile);
    std::filesystem::create_directories(engine::ProfileFolder());
    Prepared prepared{.Chosen = options, .Server = nullptr};
    if (options.ServerUrl.empty())
        prepared.Server =
            std::make_unique<LocalServer>(engine::ProfileFolder() / "server", options.LocalServerArguments);
    return prepared;
}

GameSession::GameSession(const Options& options) : GameSession(Prepare(options)) {}

GameSession::GameSession(Prepared prepared)
    : _OwnServer(std::move(prepared.Server)), _ServerUrl(prepared.Chosen.ServerUrl)
{
    const Options& options = prepared.Chosen;
    engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false});
    if (_OwnServer)
        _ServerUrl = _OwnServer->Url();
    if (_ServerUrl.ends_with('/'))
        _ServerUrl.pop_back();
    PacketSystem::UrlBaseOverride = _ServerUrl;
    DeeplinkReceiver::LaunchLink = options.DeepLink;
    engine::Scenes::Load(scene_names::Prelaunch);
}

GameSession::~GameSession()
{
    engine::Frame::Reset();
    SaveFileBase::ForgetAll();
    engine::Application::IsQuitRequested = false;
}

void GameSession::NotifyPause(bool isPaused)
{
    if (GameKit::Observer::Instance)
        GameKit::Observer::Instance->OnApplicationPause(isPaused);
    if (!isPaused && NewAuthSystem::Instance())
    {
        NewAuthSystem::Instance()->OnApplicationResumed();
        PaymentKitComponent::Instance()->OnApplicationResumed();
    }
}
