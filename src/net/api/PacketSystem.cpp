/*
 * Keeps the list of live requests, gives each new one the server address, and turns their reports
 * of success or failure into prompts for the player. Failures add up in one counter shared by all
 * requests; reaching the limit sets the pause flag and opens a dialog, whose answer either resumes
 * or loads another scene. OnCreated must run before the first request, because it decides where
 * the address comes from.
 */
#include "net/api/PacketSystem.h"

#include "net/api/ConnectionPrompts.h"

REFLECT(PacketSystem, engine::Component, FIELDS(UrlBase, UrlBaseSub, UseUrlSub, Port, WaitPerFail, FailMax));

namespace packet_system
{
std::string WithoutTrailingSlashes(std::string url)
{
    // Strips every trailing slash, so "host//" becomes "host" and a string of slashes alone
    // becomes empty.
    while (url.ends_with('/'))
        url.pop_back();
    return url;
}
} // namespace packet_system

void PacketSystem::OnCreated()
{
    Singleton::OnCreated();
    _RuntimeUrlBase.reset();
    _RuntimeUrlBaseSource = nullptr;
    // The override beats the source, and the source beats the settings. A source is just stored
    // here, since calling it may block; RuntimeUrlBase calls it later.
    if (!UrlBaseOverride.empty())
        _RuntimeUrlBase = packet_system::WithoutTrailingSlashes(UrlBaseOverride);
    else if (UrlBaseSource)
        _RuntimeUrlBaseSource = UrlBaseSource;
    else
        _RuntimeUrlBase = packet_system::WithoutTrailingSlashes(CurrentUrlBase());
}

const std::string& PacketSystem::RuntimeUrlBase() const
{
    // Runs at most once per creation: the answer is cached, even an empty one, and the source is
    // dropped. OnCreated leaves either an address or a source, so there is something to call here.
    if (!_RuntimeUrlBase)
    {
        _RuntimeUrlBase = packet_system::WithoutTrailingSlashes(_RuntimeUrlBaseSource());
        _RuntimeUrlBaseSource = nullptr;
    }
    return *_RuntimeUrlBase;
}

void PacketSystem::OnFrame()
{
    for (const auto& packet : _Packets)
    {
        if (packet && packet->IsUsed)
            packet->GetNode()->Destroy();
    }
    // Same test as in the loop above, so a request leaves the list in the frame its node is
    // destroyed and is not destroyed twice.
    std::erase_if(_Packets, [](const Ref<PacketObject>& packet) { return !packet || packet->IsUsed; });
}

void PacketSystem::Initialize()
{
    for (const auto& packet : _Packets)
    {
        if (!packet)
            continue;
        // An answer that arrives in this very frame must not count against the new session.
        packet->StopAllTasks();
        packet->GetNode()->Destroy();
    }
    _Packets.clear();
    // The sent counts and the maintenance message are left as they are.
    _FailCount = 0;
    _IsFailPause = false;
}

int PacketSystem::SentCount(std::string_view apiName) const
{
    const auto count = _SentCounts.find(apiName);
    return count != _SentCounts.end() ? count->second : 0;
}

void PacketSystem::CountSent(std::string_view apiName)
{
    const auto count = _SentCounts.find(apiName);
    if (count != _SentCounts.end())
        ++count->second;
    else
        _SentCounts.emplace(apiName, 1);
}

void PacketSystem::Adopt(Ref<PacketObject> packet)
{
    // The first request may wait here for the address source to answer.
    packet->Setup(RuntimeUrlBase(), Port);
    packet->GetNode()->Name = engine::Format("packet {}", packet->ApiName());
    _Packets.push_back(packet);
}

void PacketSystem::PacketSuccess()
{
    // One success from any request ends the run of failures, but it does not lift a pause already
    // set.
    _FailCount = 0;
    if (ConnectionPrompts::IsWaiting && ConnectionPrompts::IsWaiting() && ConnectionPrompts::EndWaiting)
        ConnectionPrompts::EndWaiting(false);
}

void PacketSystem::PacketFail()
{
    ++_FailCount;
    // With FailMax at 4, the first failure shows nothing, the second and third start the spinner,
    // and the fourth pauses and opens the dialog.
    if (_FailCount >= FailMax)
    {
        _IsFailPause = true;
        if (ConnectionPrompts::ShowDialog)
            ConnectionPrompts::ShowDialog({.Message = "通信環境のよいところで　\n再度お試しください。",
                                           .Ok = "リトライ",
                                           .Cancel = "タイトルへ",
                                           .Cancelable = true,
                                           .OnOk = [this] { _OnConnectionFailedRetry(); },
                                           .OnCancel = [this] { _OnConnectionFailedReboot(); },
                                           .Title = "通信に失敗しました"});
    }
    else if (_FailCount >= FailMax / 2 && ConnectionPrompts::StartWaiting)
        ConnectionPrompts::StartWaiting();
}

void PacketSystem::PacketSystemProcessFail401(const std::string& /*reason*/)
{
    PauseWithNotice("前回のログインから24時間が経過したため\n再度ログインが必要です。\nタイトルへ戻ります。",
                    "タイトルへ戻ります", &PacketSystem::_OnConnectionFailedReboot);
}

void PacketSystem::PacketSystemProcessFailDlc001()
{
    PauseWithNotice("アプリケーションの更新が必要です。\nストアを開きます。", "アプリケーションの更新",
                    &PacketSystem::_OnConnectionFailedOpenStore);
}

void PacketSystem::PacketSystemProcessFailDlc002()
{
    PauseWithNotice("データの更新が必要です。\nタイトル画面に戻ります。", "データの更新",
                    &PacketSystem::_OnConnectionFailedReboot);
}

void PacketSystem::PacketSystemProcessFailMnt999(const std::string& reason)
{
    _IsFailPause = true;
    // Stored before the scene loads, so that MaintenanceMessage can already supply it there.
    _MaintenanceMessage = reason;
    _OnConnectionFailedToMaintenance();
}

void PacketSystem::PauseWithNotice(const std::string& message, const std::string& title, void (PacketSystem::*onOk)())
{
    _IsFailPause = true;
    if (ConnectionPrompts::ShowDialog)
        ConnectionPrompts::ShowDialog({.Message = message, .OnOk = [this, onOk] { (this->*onOk)(); }, .Title = title});
}

void PacketSystem::_OnConnectionFailedRetry()
{
    // Without this reset the next single failure would still be at the limit and reopen the dialog
    // at once.
    _FailCount = 0;
    _IsFailPause = false;
}

void PacketSystem::_OnConnectionFailedReboot()
{
    // Count and pause stay as they are on this path; Initialize clears them.
    if (ConnectionPrompts::EndWaiting)
        ConnectionPrompts::EndWaiting(true);
    engine::Scenes::Load("relaunch");
}

void PacketSystem::_OnConnectionFailedOpenStore()
{
    _OnConnectionFailedReboot();
    if (ConnectionPrompts::OpenStore)
        ConnectionPrompts::OpenStore();
}

void PacketSystem::_OnConnectionFailedToMaintenance()
{
    if (ConnectionPrompts::CloseOverlays)
        ConnectionPrompts::CloseOverlays();
    engine::Scenes::Load("maintenance");
}
