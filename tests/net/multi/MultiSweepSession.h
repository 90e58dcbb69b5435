#pragma once

#include "net/api/records/AccountRecords.h"
#include "net/multi/MultiPeer.h"
#include "support/BattleFixture.h"
#include "support/OnlineFixture.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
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
    /// What a device is given to end once asked to stop, in real time: long enough for the leak check of a sanitized
    /// build on a loaded machine.
    static constexpr float PeerStopSeconds = 60;

    void SetUp() override;
    /// Ends the peers still running, and fails the test for any that did not end cleanly, and for any warning or error
    /// that this process or a peer logged which the test did not expect.
    void TearDown() override;

    /// Starts the host, which opens the room, and a guest for every other role; each says who it is. A peer named in
    /// `matchingPorts` by its index asks the matching server through that port instead.
    void StartPeers(Role host, std::vector<Role> guests, const std::map<size_t, int>& matchingPorts = {});
    const api::MatchingHostReply& Matching() const { return _Matching; }

    /// The peer's next report.
    std::string Next(size_t peer);
    /// Its next report that is not a turn's.
    std::string NextBesideTurns(size_t peer, int* turns = nullptr);
    /// The last lines of the peer's other output, for a failure's message.
    std::string OutputOf(size_t peer) const;
    /// Ends the peer at once, as a device whose game is killed; its ending is then not held against the test.
    void KillPeer(size_t peer);
    /// Asks every peer to stop, gives each that long to end before it is killed, and says how each one that did not
    /// exit with status 0 ended, with its last lines: empty when all did. A peer killed on purpose is passed over. The
    /// peers are gone afterwards.
    std::string EndPeers(float stopSeconds = PeerStopSeconds);

    std::vector<std::unique_ptr<engine::ChildProcess>> Peers;
    std::vector<std::string> UserIds;
    std::vector<std::deque<std::string>> Output;
    /// The warnings and errors that each peer logged.
    std::vector<std::vector<std::string>> Logged;

private:
    api::MatchingHostReply _Matching;
    std::set<size_t> _Killed;
    support::UnexpectedLog _Logged;
};

/// One peer's game of a sweep's session.
class SweepPeer : public support::BattleFixture
{
protected:
    /// Makes the sweep's request to stop end the device's test rather than the process.
    void SetUp() override;
    /// Tells the sweep what the device logged after its last report.
    void TearDown() override;

    /// As the fixture's wait, but a request to stop that comes before the condition holds ends it as a failure: the
    /// sweep only stops a device that is still playing when its fight has already failed.
    [[nodiscard]] static Outcome Await(const std::function<bool()>& condition, int maxFrames = 3600);

    /// Takes the opened manager into the role's session and on into the battle: the host says its room and starts the
    /// game once every member is there, each says who it is, and the party's slots go to the members in their order,
    /// as a room deals them (p0, p1, p0, p1 with two). A connection that fails is said as an error and succeeds here,
    /// for the starting process to judge; the caller stops when the manager has an error.
    [[nodiscard]] static Outcome EnterBattle(const Role& role, MultiManager& manager);
    /// Stays in the session, whose others may still be finishing their last turn, until it ends or the sweep asks this
    /// device to stop; then ends as the role says.
    static void StayUntilStopped(const Role& role, const MultiManager& manager);
};

/// Reports the manager's error to the process that started this one.
void SayError(const MultiManager& manager);
} // namespace multi_peer
