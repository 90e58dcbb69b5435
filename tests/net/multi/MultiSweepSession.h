#pragma once

#include "net/api/records/AccountRecords.h"
#include "net/multi/MultiPeer.h"
#include "support/OnlineFixture.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace multi_peer
{
/// A real server and the peers of one session, each a game of its own.
class MultiSweepSession : public support::OnlineFixture
{
protected:
    /// What the sweeps wait for a device's next report, in real time: longer than any turn or change of turn.
    static constexpr float PeerPatienceSeconds = 90;

    void SetUp() override;

    /// Starts the host, which opens the room, and a guest for every other role; each says who it is.
    void StartPeers(Role host, std::vector<Role> guests);

    /// The peer's next report.
    std::string Next(size_t peer);
    /// Its next report that is not a turn's.
    std::string NextBesideTurns(size_t peer, int* turns = nullptr);
    /// The last lines of the peer's other output, for a failure's message.
    std::string OutputOf(size_t peer) const;

    std::vector<std::unique_ptr<engine::ChildProcess>> Peers;
    std::vector<std::string> UserIds;
    std::vector<std::deque<std::string>> Output;

private:
    api::MatchingHostReply _Matching;
};
} // namespace multi_peer
