/*
 * Holds the data of the arena: its worlds, the opponents on offer, the battle's start and finish,
 * rewards and rankings. The start, finish and finish reply extend the ordinary quest records, so
 * code that works on those bases handles an arena battle too. Most requests and results carry a
 * vsplayer_id, which ties them to one arena period.
 */
#pragma once

#include "net/api/records/BattleRecords.h"
#include "net/api/records/RequiredMembers.h"

namespace api
{

// Names an arena period; the "before" requests answer for the period that ended before it.
struct VsPlayerId
{
    int vsplayer_id = 0;
};

struct ArenaPlayer
{
    int vsplayer_id = 0;
    int now_stamina = 0;
    int rank = 0;
    int total_point = 0;
};

struct ArenaWorld
{
    int id = 0;
    int vsplayer_type = 0;
    ArenaPlayer vsplayer_player;
    std::string reward_closed_at;
    std::string quest_closed_at;

    // The closing times stay as the received text and are converted anew at each call, so a
    // changed string takes effect at once.
    engine::DateTime ArenaRewardClosedAt() const { return TimeOrLatest(reward_closed_at); }
    engine::DateTime ArenaQuestClosedAt() const { return TimeOrLatest(quest_closed_at); }
};

struct ArenaWorldListReply
{
    std::vector<ArenaWorld> worlds;
};

struct ArenaListSend
{
    int world_id = 0;
    bool is_update = false; // Asks for a new set of opponents.
};

struct ArenaQuest
{
    int quest_id = 0;
    int vsplayer_id = 0;
    PacketObjectDataArenaPlayer vsplayer_player;
};

struct VsplayerCharacter
{
    int position = 0;
    PacketObjectDataArenaCharacter detail;
};

struct MatchingPlayer
{
    std::string player_id;
    std::vector<VsplayerCharacter> party_info;
    std::vector<PacketObjectDataEquipment> equipment;
    std::string name;
    int rank = 0;
    int point = 0;
    bool is_npc = false;
};

struct ArenaListReply
{
    // Who each opponent is, and each of their members as it fights, in its place and by its tactics.
    static const required_members::Places& RequiredMembers();

    std::vector<ArenaQuest> list;
    std::vector<MatchingPlayer> matching_list;
};

struct ArenaStartSend : QuestStartSend
{
    int vsplayer_id = 0;
    std::string target_player_id;
};

// The battle fills the inherited report through the QuestFinishSend base, which knows nothing of
// the two members added here; they have to be set on this type.
struct ArenaFinishSend : QuestFinishSend
{
    int vsplayer_id = 0;
    int result = 0; // A GameMain::PVP_JUDGE_RESULT.
};

struct RankingPoint
{
    std::vector<int> after;
    std::vector<int> before;
};

struct VsPlayerPlayer
{
    PacketObjectDataArenaPlayer before;
    PacketObjectDataArenaPlayer after;

    // The change in total points over the battle: 1200 before and 1350 after gives 150, and a loss
    // of points gives a negative number.
    int GetPoint() const { return after.total_point - before.total_point; }
};

// Declares no RequiredMembers of its own, so asking this type for them yields QuestFinishReply's
// list, which names neither member below.
struct ArenaFinishReply : QuestFinishReply
{
    RankingPoint vsplayer_ranking_point;
    VsPlayerPlayer vsplayer_player;
};

struct ArenaRewardListReply
{
    std::vector<RewardData> received_rewards;
    std::vector<RewardData> unreceived_rewards;
    std::vector<int> master_reward_ids;
};

struct ArenaRewardReceiveSend
{
    int vsplayer_id = 0;
    std::vector<int> reward_ids;
};

struct PointDetail
{
    int point = 0;
};

struct ArenaRankingPlayer
{
    std::string player_id;
    int ranking = 0;
    // A list of records with a point each, unlike the plain numbers under the same name in
    // ArenaPointDetailReply.
    std::vector<PointDetail> point_detail;
    std::string player_name;
    int total_point = 0;
    std::vector<PacketObjectDataCharacter> character;
};

struct ArenaRankingListReply
{
    ArenaRankingPlayer vsplayer_ranking_self;
    std::vector<ArenaRankingPlayer> vsplayer_rankings;
};

struct ArenaPointDetailSend
{
    std::string player_id;
    int vsplayer_id = 0;
};

struct ArenaPointDetailReply
{
    std::vector<int> point_detail;
};

} // namespace api
