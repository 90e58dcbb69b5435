#pragma once

#include "net/api/PacketSystem.h"
#include "support/GameTest.h"

class HomeRootResources;

namespace support
{
/// The game at an idle title, with the home's menus made on a root of their own, as home makes them before it opens
/// any: for tests of one menu that need neither the home scene nor its flow.
class HomeMenuTest : public GameTest
{
protected:
    /// Mounts the packed content, loads the home's icons, asks the server for the player's data and loads the home's
    /// menu templates into `resources`. `withDemoRoot` adds the root that the presentations draw their scenes under.
    void LoadHome(bool withDemoRoot = false);

    /// Asks the server for the player's data again and waits for it.
    static void Refresh();

    /// Sends a request once, outside any menu, and waits for its end.
    template <class TPacket>
    static Ref<TPacket> Exchange(typename TPacket::SendDataFormat send = {})
    {
        const Ref<TPacket> packet = PacketSystem::Instance()->CreatePacket<TPacket>();
        *packet->SendData = std::move(send);
        packet->Send();
        EXPECT_TRUE(Await([&] { return packet->IsDone(); }));
        return packet;
    }

    Ref<HomeRootResources> resources;
};
} // namespace support
