#pragma once

#include "net/api/records/CommonRecords.h"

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
    std::vector<PacketObjectDataSharedPlayer> friend_list;
};

struct RecommendListReply
{
    std::vector<PacketObjectDataSharedPlayer> recommend_list;
};

struct PlayerSearchSend
{
    std::string target_player_short_id;
};

} // namespace api
