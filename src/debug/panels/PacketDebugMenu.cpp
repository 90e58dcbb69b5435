/*
 * Keeps a text log of requests that grows at the front, and a copy of one request under the
 * panel's own node.
 */
#include "debug/panels/PacketDebugMenu.h"

#include "engine/platform/DateTime.h"
#include "engine/scene/Template.h"
#include "net/api/PacketObject.h"

REFLECT(PacketDebugMenu, DebugMenuPanelBase, FIELDS(Packet, ResendPacket, ClearLog, PacketLog));

void PacketDebugMenu::OnCreated()
{
    DebugMenuPanelBase::OnCreated();
    SetName("Packet");
    SetWindowSize({0.5f, 0.5f});
    SetAttribute("Packet", {.Header = "Resend"});
    SetAttribute("ClearLog", {.Header = "Errors"});
    // ResendPacket stays unbound: the kept copy is only there to be looked at.
    ClearLog.Invoke = [this] { PacketLog.clear(); };
}

void PacketDebugMenu::AppendLog(const std::string& api, const std::string& parameter, const std::string& responseText,
                                const std::string& responseError)
{
    // The new entry is put before the old text with a blank line between them, which keeps the
    // newest on top.
    PacketLog = "[" + engine::WallClock::UtcNow().ToString() + "] " + api + " : " + parameter + " : " + responseText +
                " : " + responseError + "\n\n" + PacketLog;
}

void PacketDebugMenu::StorePacket(const std::string& apiPath, const Ref<PacketObject>& packet)
{
    // The earlier copy goes first, with its whole node, because _StoredPacket is the panel's only
    // reference to it.
    if (_StoredPacket)
        _StoredPacket->GetNode()->Destroy();
    _StoredPacket = engine::Instantiate(packet, GetNode());
    Packet = apiPath;
}
