#include "net/multi/MultiSweepSession.h"

#include "net/api/requests/AccountRequests.h"

#include <fmt/ranges.h>

namespace multi_peer
{
void MultiSweepSession::SetUp()
{
    OnlineFixture::SetUp();
    LogIn();
    const auto packet = Exchange<PacketObjectMultiServerActiveMatchingHost>();
    ASSERT_TRUE(packet->IsSuccess);
    _Matching = *packet->ReceiveData;
}

void MultiSweepSession::StartPeers(Role host, std::vector<Role> guests)
{
    host.IsHost = true;
    Peers.push_back(Start(_Matching, host));
    const std::string room = Report(*Peers.front());
    ASSERT_TRUE(room.starts_with("room ")) << room;
    for (Role& guest : guests)
    {
        guest.Room = static_cast<uint32_t>(std::stoul(room.substr(5)));
        Peers.push_back(Start(_Matching, guest));
    }
    Output.resize(Peers.size());
    for (size_t i = 0; i < Peers.size(); ++i)
    {
        const std::string me = Next(i);
        ASSERT_TRUE(me.starts_with("me ")) << me << "\n" << OutputOf(i);
        UserIds.push_back(me.substr(3));
    }
}

std::string MultiSweepSession::Next(size_t peer)
{
    return Report(*Peers[peer], PeerPatienceSeconds, Output[peer]);
}

std::string MultiSweepSession::NextBesideTurns(size_t peer, int* turns)
{
    std::string line = Next(peer);
    for (; line.starts_with("turn "); line = Next(peer))
    {
        if (turns)
            ++*turns;
    }
    return line;
}

std::string MultiSweepSession::OutputOf(size_t peer) const
{
    return fmt::format("{}", fmt::join(Output[peer], "\n"));
}
} // namespace multi_peer
