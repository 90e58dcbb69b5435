#pragma once

#include "net/api/records/CommonRecords.h"
#include "net/api/records/RequiredMembers.h"

namespace api
{

struct TargetPlayerIds
{
    std::vector<std::string> target_player_ids;
};

struct FollowReply
{
    std::vector<std::string> sucess_player_ids;
};

struct FriendListSend
{
    int friend_type = 1;
};

struct FriendListReply
{
    // Who each player is, whom they lend, and each of their characters as it fights, with what it wears.
    static const required_members::Places& RequiredMembers();

    std::vector<PacketObjectDataSharedPlayer> friend_list;
};

struct RecommendListReply
{
    // As the follow list.
    static const required_members::Places& RequiredMembers();

    std::vector<PacketObjectDataSharedPlayer> recommend_list;
};

struct PlayerSearchSend
{
    std::string target_player_short_id;
};

} // namespace api
