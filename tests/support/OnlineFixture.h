#pragma once

#include "app/LocalServer.h"
#include "net/api/PacketSystem.h"
#include "support/engine/EngineTest.h"

namespace support
{

// The game's network services and shared overlays on a fresh profile, talking to a real server.
class OnlineFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // What the fixture's server is started with beside its own arguments.
    virtual std::vector<std::string> ServerArguments() const { return {}; }

    // Runs the login until it needs a decision or is ready.
    void Authenticate();
    // Signs up and fetches the home data.
    void LogIn();
    // Runs until the user data service has nothing left to send.
    void Settle();

    // Sends a request once and waits for its end.
    template <class TPacket>
    Ref<TPacket> Exchange(typename TPacket::SendDataFormat send = {})
    {
        const Ref<TPacket> packet = PacketSystem::Instance()->CreatePacket<TPacket>();
        *packet->SendData = std::move(send);
        packet->Send();
        EXPECT_TRUE(RunUntil([&] { return packet->IsDone(); }));
        return packet;
    }

    std::unique_ptr<LocalServer> Server;

private:
    std::filesystem::path _Profile;
};

} // namespace support
