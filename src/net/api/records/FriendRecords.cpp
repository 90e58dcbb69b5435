#include "net/api/records/FriendRecords.h"

REFLECT(api::TargetPlayerIds, void, FIELDS(target_player_ids));
REFLECT(api::FollowReply, void, FIELDS(sucess_player_ids));
REFLECT(api::FriendListSend, void, FIELDS(friend_type));
REFLECT(api::FriendListReply, void, FIELDS(friend_list));
REFLECT(api::RecommendListReply, void, FIELDS(recommend_list));
REFLECT(api::PlayerSearchSend, void, FIELDS(target_player_short_id));
