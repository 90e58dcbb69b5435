#pragma once

#include "engine/platform/ChildProcess.h"
#include "net/api/records/AccountRecords.h"

#include <memory>
#include <string>

namespace multi_peer
{
/// What a peer is to do, handed to it through its environment.
struct Role
{
    bool IsHost = false;
    uint32_t Room = 0;  ///< The room a guest joins; 0 for any open one.
    int Members = 2;    ///< Members to wait for before the turn is shared.
    bool Plays = false; ///< Starts the game and stays until the session ends.
};

/// Starts a game-tests process that plays one member of a session against the given matching server.
std::unique_ptr<engine::ChildProcess> Start(const api::MatchingHostReply& matching, const Role& role);

/// The next line that the peer reported, without its prefix; empty when none came in time.
std::string Report(engine::ChildProcess& peer, float timeoutSeconds = 60);
} // namespace multi_peer
