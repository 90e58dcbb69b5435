#pragma once

#include "core/Singleton.h"
#include "net/api/PacketObject.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>

// Owns every request, counts failures across them, and holds all traffic while the player is asked what to do.
class PacketSystem : public Singleton<PacketSystem>
{
public:
    // The game server's address. "<port>" in it stands for ":" and the port.
    std::string UrlBase;
    std::string UrlBaseSub;
    bool UseUrlSub = false;
    int Port = 0;
    // Seconds that each re-send of a request waits longer than the one before.
    float WaitPerFail = 1;
    // Failures in a row that open the retry dialog. Half as many show the spinner.
    int FailMax = 4;

    // An address that the program learns only at start-up; set before the system is created, it wins over the settings.
    static inline std::string UrlBaseOverride;
    // The same from a server that may still be starting: asked when the address is first needed, and then kept. It
    // may wait for the server, so nothing asks it while the logos play unless a request goes out.
    static inline std::function<std::string()> UrlBaseSource;

    // Destroys every request and lets traffic flow again.
    void Initialize();

    template <class T>
    Ref<T> CreatePacket()
    {
        Ref<T> packet = engine::Node::Create("packet", GetNode())->AddComponent<T>();
        Adopt(packet);
        return packet;
    }

    const std::string& RuntimeUrlBase() const;
    const std::string& CurrentUrlBase() const { return UseUrlSub ? UrlBaseSub : UrlBase; }
    bool IsFailPause() const { return _IsFailPause; }
    const std::string& MaintenanceMessage() const { return _MaintenanceMessage; }
    // How often a request of that kind has gone out since start-up, re-sends included.
    int SentCount(std::string_view apiName) const;
    void CountSent(std::string_view apiName);

    // How requests report their outcome.
    void PacketSuccess();
    void PacketFail();
    void PacketSystemProcessFail401(const std::string& reason);
    void PacketSystemProcessFailDlc001();
    void PacketSystemProcessFailDlc002();
    void PacketSystemProcessFailMnt999(const std::string& reason);

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void Adopt(Ref<PacketObject> packet);
    void PauseWithNotice(const std::string& message, const std::string& title, void (PacketSystem::*onOk)());
    void _OnConnectionFailedRetry();
    void _OnConnectionFailedReboot();
    void _OnConnectionFailedOpenStore();
    void _OnConnectionFailedToMaintenance();

    // Empty until a source that was set at creation has answered.
    mutable std::optional<std::string> _RuntimeUrlBase;
    mutable std::function<std::string()> _RuntimeUrlBaseSource;
    std::vector<Ref<PacketObject>> _Packets;
    int _FailCount = 0;
    bool _IsFailPause = false;
    std::string _MaintenanceMessage;
    std::map<std::string, int, std::less<>> _SentCounts;
};
