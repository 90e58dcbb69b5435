/*
 * Shapes the messages of the ranking event: its worlds and quests, the start and finish of a
 * battle, and the ranking lists and rewards. Leagues and times are stored as the plain numbers and
 * texts that travel, and small accessors turn them into RANKING_LEAGUE values and dates on each
 * call. The start and finish records extend the common quest records, so code written for those
 * can take them by reference.
 */
#pragma once

#include "masterdata/enums/EventTypes.h"
#include "net/api/records/BattleRecords.h"

namespace api
{

struct VsRaidId
{
    int vsraid_id = 0;
};

// The player's own standing in the event.
struct RankingStanding
{
    // 64 bits wide, so it can hold more than 2147483647.
    int64_t point = 0;
    std::string vsraid_stamina_updated_at;
    int vsraid_stamina = 0;
    int vsraid_fever_point = 0;
    int vsraid_fever_count = 0;
    int vsraid_id = 0;
    int vsraid_stamina_remain_time = 0;
    bool is_reward_open = false;

    // A text that is not a date puts the last update at the earliest date, as if it were long
    // past.
    engine::DateTime VsRaidStaminaUpdatedAt() const { return TimeOrEarliest(vsraid_stamina_updated_at); }
};

struct RankingPlayerDaily
{
    int league = 0;
    int vsraid_id = 0;
    int group = 0;
    bool is_received_ranking_reward = false;
    bool fixed_ranking = false;
    std::string vsraid_date;
    int daily_point = 0;

    // The cast does not check the range. Code that switches on the result needs a branch for a
    // number that has no named league.
    RANKING_LEAGUE League() const { return static_cast<RANKING_LEAGUE>(league); }
    /// Not called yet: a ranking screen that shows the raid's day would read this.
    engine::DateTime VsRaidDate() const { return TimeOrEarliest(vsraid_date); }
};

struct RankingWorld
{
    int id = 0;
    std::string event_closed_at;
    bool is_ranking = false;
    int next_league = 0;
    std::string start_at;
    int rank = 0;
    std::string quest_closed_at;
    // This record and the daily one below each carry their own vsraid_id beside the world's id.
    RankingStanding vsraid_player;
    RankingPlayerDaily vsraid_player_daily;
    int remain_seconds_ranking_start = 0;
    int remain_seconds_ranking_closed = 0;

    RANKING_LEAGUE NextLeague() const { return static_cast<RANKING_LEAGUE>(next_league); }
    // An event with no readable closing time gets the latest date and so counts as not yet closed.
    engine::DateTime VsRaidEventClosedAt() const { return TimeOrLatest(event_closed_at); }
    // The latest date works the other way round for a start: an event whose start_at is "None"
    // counts as not yet begun, whereas the same text in a closing time leaves it open.
    engine::DateTime VsRaidStartAt() const { return TimeOrLatest(start_at); }
    engine::DateTime VsRaidQuestClosedAt() const { return TimeOrLatest(quest_closed_at); }
};

struct RankingWorldListReply
{
    std::vector<RankingWorld> worlds;
};

struct RankingQuestEntry
{
    int id = 0;
    std::vector<int> bonus_order_ids;
};

struct RankingQuest
{
    int world_id = 0;
    std::vector<RankingQuestEntry> quests;
};

struct RankingListReply
{
    std::vector<RankingQuest> vsraid_quests;
};

struct RankingOpenListReply
{
    std::vector<int> vsraid_ids;
};

// Both new members start with values that a real answer may also have, false and an empty list.
// Requiring their places is what lets an absent member be told from a genuine "no fever" or "no
// orders".
struct RankingStartReply : QuestStartReply
{
    // A fever keeps every hero's mana full, and the bonus orders are what the battle is set to reach.
    static const required_members::Places& RequiredMembers();

    bool is_fever = false;
    std::vector<int> vsraid_bonus_order_ids;
};

struct RankingFinishSend : QuestFinishSend
{
    std::vector<int> vsraid_bonus_order_ids;
    int surviving_character_count = 0;
    int use_mana_count = 0;
    int remains_hp_count = 0;
};

// The points are split by source beside vsraid_point, and each is a separate number that nothing
// here adds up or compares.
struct RankingFinishReply : QuestFinishReply
{
    int vsraid_point = 0;
    std::vector<int> vsraid_bonus_order_ids;
    int bonus_order_vsraid_point = 0;
    int bonus_character_vsraid_point = 0;
    int one_shot_kill_stage_point = 0;
    int surviving_character_point = 0;
    int use_mana_point = 0;
    int remains_hp_point = 0;
};

struct RankingStaminaRecoverySend
{
    int vsraid_id = 0;
    bool use_item = false;
};

struct RankingRewardReceiveSend
{
    int vsraid_id = 0;
    std::vector<int> reward_ids;
};

struct RankingGroupSend
{
    // The default 0 therefore means the current day itself, and 1 the day before it.
    int before_count_date = 0; // Days before the current ranking day.
    int vsraid_id = 0;
};

struct RankingTotalSend
{
    int vsraid_id = 0;
    int before_count_date = 0;
};

struct RankingPlayer
{
    std::string player_id;
    int ranking = 0;
    int point = 0;
    int next_league = 0;
    std::string player_name;
    int player_rank = 0;
    bool is_ranker = false;
    std::string player_login_at;
    // Whole character records, the same type that the shared player record uses, so a change to
    // that type reaches the ranking lists too.
    std::vector<PacketObjectDataCharacter> characters;

    RANKING_LEAGUE NextRankingLeague() const { return static_cast<RANKING_LEAGUE>(next_league); }
    // A player without a readable login time sorts as the one seen longest ago.
    engine::DateTime RankingPlayerLoginAt() const { return TimeOrEarliest(player_login_at); }
};

struct RankingReply
{
    int league = 0;
    int group = 0;
    std::vector<RankingPlayer> players;

    // Applies to the whole list, while each player's NextRankingLeague comes from that player's
    // own number.
    RANKING_LEAGUE RankingLeague() const { return static_cast<RANKING_LEAGUE>(league); }
};

struct RankingRewardCheckReply
{
    std::vector<int> ranking_reward_ids;
    int now_league = 0;
    int before_league = 0;
};

} // namespace api
