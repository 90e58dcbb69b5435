/*
 * Registers the friend and follow records and lists the members that both player lists must carry.
 * The two RequiredMembers differ only in the list name that they hand to Lent, so a path changed
 * there changes for both.
 */
#include "net/api/records/FriendRecords.h"

REFLECT(api::TargetPlayerIds, void, FIELDS(target_player_ids));
REFLECT(api::FollowReply, void, FIELDS(sucess_player_ids));
REFLECT(api::FriendListSend, void, FIELDS(friend_type));
REFLECT(api::FriendListReply, void, FIELDS(friend_list));
REFLECT(api::RecommendListReply, void, FIELDS(recommend_list));
REFLECT(api::PlayerSearchSend, void, FIELDS(target_player_short_id));

namespace friend_records
{
// Builds the paths from the list's name: "friend_list" gives friend_list[].player_id, and Fighter
// and Equipment add theirs below each player's characters and equipments. Each call makes a new
// value, which the callers keep in a static.
required_members::Places Lent(const std::string& list)
{
    return required_members::Joined({{list + "[].player_id", list + "[].helper_character_player_character_id"},
                                     required_members::Fighter(list + "[].characters[]."),
                                     required_members::Equipment(list + "[].equipments[].")});
}
} // namespace friend_records

const required_members::Places& api::FriendListReply::RequiredMembers()
{
    static const required_members::Places places = friend_records::Lent("friend_list");
    return places;
}

const required_members::Places& api::RecommendListReply::RequiredMembers()
{
    static const required_members::Places places = friend_records::Lent("recommend_list");
    return places;
}
