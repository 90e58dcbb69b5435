#include "app/GameSession.h"

#include "app/LocalServer.h"
#include "app/SceneNames.h"
#include "app/billing/PaymentKitComponent.h"
#include "app/bridge/Analytics.h"
#include "app/bridge/DeeplinkComponent.h"
#include "app/bridge/DeviceKit.h"
#include "app/bridge/GameKit.h"
#include "debug/DebugMenu.h"
#include "engine/assets/PackedContent.h"
#include "engine/net/HttpRequest.h"
#include "engine/object/ClassInfo.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "net/api/ConnectionPrompts.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "userdata/persist/SaveFile.h"

engine::Window::Options GameSession::WindowOptions()
{
    // The interface's darkest ink and its bronze edge, round the screen in a window of other proportions, where the
    // screen shows again, blurred and drained to the navy of the panels.
    return {.Title = "Vantorin",
            .Bars = engine::Color::FromBytes(0x0b, 0x10, 0x30),
            .BarEdge = engine::Color::FromBytes(0xa8, 0x6f, 0x25),
            .BarShade = engine::Color::FromBytes(0x3a, 0x48, 0x8c)};
}

GameSession::Prepared GameSession::Prepare(const Options& options)
{
    if (!options.Profile.empty())
    {
        engine::SetProfileFolder(options.Profile);
        // The records read so far belong to the folder before, and would sign in as its player.
        SaveFileBase::ForgetAll();
    }
    std::filesystem::create_directories(engine::ProfileFolder());
    Prepared prepared{.Chosen = options, .Server = nullptr, .Content = {}};
    if (options.ServerUrl.empty())
        prepared.Server =
            std::make_unique<LocalServer>(options.ServerFolder.empty() ? engine::ProfileFolder() / "server"
                                                                       : std::filesystem::path(options.ServerFolder),
                                          options.LocalServerArguments);
    // Nothing else touches the assets or the classes until the session starts, which waits for this. The first
    // scene, which holds every common menu, is read here too, while the window opens.
    prepared.Content = std::async(std::launch::async, [] {
        engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false});
        engine::AllClasses();
        engine::Scenes::ReadAhead(scene_names::Prelaunch);
    });
    return prepared;
}

GameSession::GameSession(const Options& options) : GameSession(Prepare(options)) {}

GameSession::GameSession(Prepared prepared)
    : _OwnServer(std::move(prepared.Server)), _ServerUrl(prepared.Chosen.ServerUrl)
{
    const Options& options = prepared.Chosen;
    prepared.Content.get();
    if (_ServerUrl.ends_with('/'))
        _ServerUrl.pop_back();
    PacketSystem::UrlBaseOverride.clear();
    PacketSystem::UrlBaseSource = [this] { return AwaitConnection(); };
    ConnectionPrompts::UserAgent = [] { return DeviceKit::Sys::GetUserAgent(); };
    ConnectionPrompts::OpenStore = [] { DeviceKit::App::OpenStore(); };
    ConnectionPrompts::OnSignedUp = [] { Analytics::TrackEvent("user", "create"); };
    DeeplinkReceiver::LaunchLink = options.DeepLink;
    DebugMenu::IsOffered = options.Debug;
    engine::Scenes::Load(scene_names::Prelaunch);
}

GameSession::~GameSession()
{
    engine::Frame::Reset();
    PacketSystem::UrlBaseSource = nullptr;
    ConnectionPrompts::UserAgent = nullptr;
    ConnectionPrompts::OpenStore = nullptr;
    ConnectionPrompts::OnSignedUp = nullptr;
    SaveFileBase::ForgetAll();
    DebugMenu::IsOffered = false;
    engine::Application::IsQuitRequested = false;
}

std::string GameSession::ServerUrl() const
{
    std::string url = _OwnServer ? _OwnServer->Url() : _ServerUrl;
    if (url.ends_with('/'))
        url.pop_back();
    return url;
}

std::string GameSession::AwaitConnection()
{
    try
    {
        engine::HttpRequest::OpenLibrary();
        return ServerUrl();
    }
    catch (const std::runtime_error& failure)
    {
        // Requests made in this last frame go nowhere; nothing of theirs is kept.
        _StartFailure = failure.what();
        engine::Application::IsQuitRequested = true;
        return {};
    }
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
