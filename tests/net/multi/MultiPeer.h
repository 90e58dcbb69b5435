#pragma once

#include "core/Core.h"
#include "engine/platform/ChildProcess.h"
#include "net/api/records/AccountRecords.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class MultiManager;

namespace multi_peer
{
/// What a peer is to do, handed to it through its environment.
struct Role
{
    bool IsHost = false;
    uint32_t Room = 0;        ///< The room a guest joins; 0 for any open one.
    int Members = 2;          ///< Members to wait for before the turn is shared.
    bool Plays = false;       ///< Starts the game and stays until the session ends.
    std::string Fight;        ///< The sweep's fight that a sweeping peer plays; empty for a plain member.
    int Turns = 0;            ///< The turns that a sweeping peer plays before it stops.
    bool Idle = false;        ///< A sweeping peer that never plays its own characters.
    int Stamp = 0;            ///< A stamp that a sweeping peer sends after its first turn; 0 for none.
    int Skill = 0;            ///< The skill that the host's caster uses, for a member of the skill sweep; 0 for none.
    bool IsLegendary = false; ///< The skill sweep's caster holds the skill's legendary form.
    /// A member, at a place as the reply checks name them, that a sweeping peer's start answer comes without.
    std::string Lacks;
    /// How a sweeping peer ends once asked to stop, to try the sweep's judgement of endings: "fails", "leaks" or
    /// "hangs"; empty for a plain return.
    std::string Ending;
    /// How a sweeping peer's frames come once its battle has begun: "uneven" for the clock of a device that draws
    /// unevenly and now and then stalls, "even" for even ones. With either, its report of a turn also tells how the
    /// turn ended on the device itself, before the host's state was applied; empty is even frames without that.
    std::string Pacing;
};

/// Starts a game-tests process that plays one member of a session against the given matching server: a plain member,
/// for a role with a fight a member of the multiplayer sweep, and for one with a skill a member of the skill sweep.
std::unique_ptr<engine::ChildProcess> Start(const api::MatchingHostReply& matching, const Role& role);

/// The role that the starting process handed to this one. From then on, each warning or error that this process logs
/// goes to the starting process ahead of its next report.
Role ReadRole();

/// Starts this process's manager on its way into the session that the role names.
Ref<MultiManager> Open(const Role& role);

/// Makes SIGTERM, by which the starting process asks this one to stop, only set a flag, so that the peer's test can
/// return and the process end as any other does, checking itself for leaks under the address sanitizer.
void CatchStop();
/// Whether the starting process has asked this one to stop.
bool IsAskedToStop();

/// Reports a line to the process that started this one.
void Say(const std::string& line);
/// Tells it what this process has logged since, without a report.
void TellLogged();

/// Every queued unit's hit points, ground position and waiting time, in the queue's order.
std::string Digest();

/// The next line that the peer reported, without its prefix; empty when none came in time.
std::string Report(engine::ChildProcess& peer, float timeoutSeconds = 60);
/// The same, keeping the last lines of the peer's other output for a failure's message, and, when given, the warnings
/// and errors that it logged.
std::string Report(engine::ChildProcess& peer, float timeoutSeconds, std::deque<std::string>& otherOutput,
                   std::vector<std::string>* logged = nullptr);
} // namespace multi_peer
