#pragma once

#include "debug/DebugMenuPanelBase.h"

class PacketObject;

/// The "Packet" panel: a log of server requests, newest first, and the path of one request kept aside.
class PacketDebugMenu : public DebugMenuPanelBase
{
public:
    std::string Packet;
    DebugAction ResendPacket;
    DebugAction ClearLog;
    std::string PacketLog;

    /// Not called yet: a request layer that logs each answer for the packet panel would call this.
    void AppendLog(const std::string& api, const std::string& parameter, const std::string& responseText,
                   const std::string& responseError);
    /// Keeps a copy of the request under the panel, in place of any kept before.
    /// Not called yet: a debug panel that keeps sent packets would call this.
    void StorePacket(const std::string& apiPath, const Ref<PacketObject>& packet);

protected:
    void OnCreated() override;

private:
    Ref<PacketObject> _StoredPacket;
};
