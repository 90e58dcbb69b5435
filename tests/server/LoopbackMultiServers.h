#pragma once

#include "server/core/NetworkFront.h"
#include "server/multi/MatchingServer.h"
#include "server/multi/SessionServer.h"

#include <optional>
#include <utility>

// Binds the matching and session servers on the loopback network and has the front start and stop them with itself:
// the ports taken, matching's first, or none where either could not bind.
inline std::optional<std::pair<int, int>> ServeOnLoopback(server::NetworkFront& front,
                                                          server::multi::MatchingServer& matching,
                                                          server::multi::SessionServer& session)
{
    const auto matchingPort = matching.Bind("127.0.0.1", 0);
    const auto sessionPort = session.Bind("127.0.0.1", 0);
    if (!matchingPort || !sessionPort)
        return std::nullopt;
    front.AddListener({.Start =
                           [&matching, &session, port = *sessionPort] {
                               matching.Start(port);
                               session.Start();
                           },
                       .Stop =
                           [&matching, &session] {
                               matching.Stop();
                               session.Stop();
                           }});
    return std::pair(*matchingPort, *sessionPort);
}
