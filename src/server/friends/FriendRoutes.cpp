/*
 * Serves the friend menu, the player search and the lists of helpers for quests, raids and ranking
 * events. The shared state is the caller's Follows, a list of player ids that Follow and Unfollow
 * change. The listing handlers gather ids and let Views turn them into what others may see.
 */
#include "core/Defines.h"
#include "engine/platform/TextFormat.h"
#include "net/api/records/FriendRecords.h"
#include "server/core/Router.h"
#include "server/friends/OtherPlayers.h"

namespace server
{
namespace friend_routes
{

constexpr size_t LongestHelperList = 20;

// Keeps the order of the ids and leaves out those that find nobody, so the result can be shorter
// than the input.
std::vector<PacketObjectDataSharedPlayer> Views(Call& call, const std::vector<std::string>& playerIds)
{
    std::vector<PacketObjectDataSharedPlayer> views;
    for (const std::string& id : playerIds)
    {
        if (const auto other = FindOtherPlayer(call, id))
            views.push_back(PublicView(*other));
    }
    return views;
}

// Leaving out followed players also keeps Helpers from listing anyone twice when it joins both
// lists.
std::vector<std::string> Strangers(Call& call)
{
    std::vector<std::string> ids = PlayersAround(call);
    std::erase_if(ids, [&](const std::string& id) { return records::Contains(call.Me().Follows, id); });
    return ids;
}

api::FriendListReply List(Call& call)
{
    return {Views(call, call.Me().Follows)};
}

api::RecommendListReply Recommend(Call& call)
{
    return {Views(call, Strangers(call))};
}

// Those whom the player follows come first.
api::RecommendListReply Helpers(Call& call)
{
    // A copy, because the appending and cutting below must not touch the stored follows.
    std::vector<std::string> ids = call.Me().Follows;
    std::ranges::copy(Strangers(call), std::back_inserter(ids));
    // The minimum matters, as resize would pad a shorter list with empty ids: 26 ids become 20,
    // while 7 stay 7.
    ids.resize(std::min(ids.size(), LongestHelperList));
    return {Views(call, ids)};
}

api::FollowReply Follow(Call& call, const api::TargetPlayerIds& send)
{
    auto& follows = call.Me().Follows;
    api::FollowReply reply;
    for (const std::string& id : send.target_player_ids)
    {
        // The lookup comes last, so it is skipped for ids already followed or when the list is
        // full.
        if (!records::Contains(follows, id) && std::ssize(follows) < DEFINES::PLAYER_MAX_FOLLOW &&
            FindOtherPlayer(call, id))
            follows.push_back(id);
        // Tests the outcome, so ids followed before this request are reported as successes too.
        if (records::Contains(follows, id))
            reply.sucess_player_ids.push_back(id);
    }
    return reply;
}

void Unfollow(Call& call, const api::TargetPlayerIds& send)
{
    std::erase_if(call.Me().Follows,
                  [&](const std::string& id) { return records::Contains(send.target_player_ids, id); });
}

// An id that names nobody, or the caller, finds nobody: the game then shows its recommendations.
api::FriendListReply Search(Call& call, const api::PlayerSearchSend& send)
{
    const std::optional<int64_t> shortId = engine::ParseInt64(send.target_player_short_id);
    const auto other = shortId ? FindOtherPlayer(call, *shortId) : std::nullopt;
    if (!other || other->Account.id == call.Me().Account.id)
        return {};
    return {{PublicView(*other)}};
}

} // namespace friend_routes

void AddFriendRoutes(Router& router)
{
    using namespace friend_routes;
    router.Add("/api/friend/list", List);
    router.Add("/api/friend/recommend", Recommend);
    router.Add("/api/friend/follow", Follow);
    router.Add("/api/friend/remove", Unfollow);
    router.Add("/api/player/search", Search);
    router.Add("/api/quest/recommend", Helpers);
    // Raids and ranking events lend from the same players.
    router.Add("/api/raid/recommend", Helpers);
    router.Add("/api/vsraid/recommend", Helpers);
}

} // namespace server
