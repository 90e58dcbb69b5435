/*
 * Declares the requests for following, removing, listing and searching players, together with
 * those that fetch recommendations for friends, quests and raids. The classes add no code of their
 * own: the base's template arguments fix the path, the record sent, the record received and, where
 * given, the flags. The four recommendation requests differ in what they send but share one reply
 * record, so a single reader can take any of their answers.
 */
#pragma once

#include "net/api/ApiRequest.h"
#include "net/api/records/FriendRecords.h"
#include "net/api/records/RankingRecords.h"

class PacketObjectFriendFollow : public ApiRequest<"/api/friend/follow", api::TargetPlayerIds, api::FollowReply>
{
};

class PacketObjectFriendList : public ApiRequest<"/api/friend/list", api::FriendListSend, api::FriendListReply>
{
};

class PacketObjectFriendRecommend : public ApiRequest<"/api/friend/recommend", api::Empty, api::RecommendListReply>
{
};

class PacketObjectFriendRemove : public ApiRequest<"/api/friend/remove", api::TargetPlayerIds, api::Empty>
{
};

class PacketObjectPlayerSearch : public ApiRequest<"/api/player/search", api::PlayerSearchSend, api::FriendListReply,
                                                   packet::Auth | packet::ProcessError>
{
};

/* Names no records itself but takes them from the player search, so a change to that request's
   records changes this one too. */
class PacketObjectPlayerSuddenlyMultiSearch
    : public ApiVariant<"/api/player/suddenly_multi_search", PacketObjectPlayerSearch,
                        packet::Auth | packet::ProcessError>
{
};

class PacketObjectQuestRecommendList : public ApiRequest<"/api/quest/recommend", api::Empty, api::RecommendListReply>
{
};

class PacketObjectRaidRecommend : public ApiRequest<"/api/raid/recommend", api::QuestId, api::RecommendListReply>
{
};

class PacketObjectRankingRecommend : public ApiRequest<"/api/vsraid/recommend", api::VsRaidId, api::RecommendListReply>
{
};
