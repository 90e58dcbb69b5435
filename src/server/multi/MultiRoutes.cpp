#include "server/core/Router.h"
#include "server/multi/Rooms.h"

namespace server
{
namespace multi_routes
{

// The host of the address by which the client reached this server: the multiplayer servers listen beside it.
std::string HostOf(const std::string& baseUrl)
{
    std::string host = baseUrl.substr(baseUrl.find("://") == std::string::npos ? 0 : baseUrl.find("://") + 3);
    host = host.substr(0, host.find('/'));
    if (host.starts_with('['))
        return host.substr(1, host.find(']') - 1);
    return host.substr(0, host.rfind(':'));
}

api::MatchingHostReply ActiveMatchingHost(Call& call)
{
    api::MatchingHostReply reply = call.Multiplayer.Matching;
    Require(reply.port != 0, code::NotOpen, "Multiplayer is not served here.");
    reply.host = HostOf(call.BaseUrl);
    // The matching server's secret stays here: each player is handed a key of its own, which shows the matching
    // server whose it is, and whether the player has fought: the listeners seat one who has before those who never
    // have, and need not look the player up to know it.
    reply.value = multi::Keys{.AuthKey = reply.value}.For(call.Me().Account.short_id, call.Me().HasFought);
    return reply;
}

} // namespace multi_routes

void AddMultiRoutes(Router& router)
{
    router.Add("/api/multi_server/active_matching_host", multi_routes::ActiveMatchingHost);
    AddSuddenMultiRoutes(router);
}

} // namespace server
