/*
 * Carries the arguments of debug requests as plain records, and a text result in DebugResult. None
 * of them derives from another or has methods, so a record is simply filled and passed on. Numbers
 * start at 0 and flags at false, so a member left unset still has a defined value. Many records
 * hold several ints in a row, in an order that differs from one record to the next, so filling
 * them by position needs care: swapped numbers still compile.
 */
#pragma once

#include "net/api/records/CommonRecords.h"

namespace api
{

struct DebugResult
{
    std::string result;
};

struct DebugCharacter
{
    int character_id = 0;
};

struct DebugEquipment
{
    int equipment_id = 0;
};

struct DebugItem
{
    int material_id = 0;
    int material_type = 0;
    int count = 0;
};

struct DebugQuantity
{
    int quantity = 0;
};

struct DebugExp
{
    int add_exp = 0;
};

// The count and delta_time come ahead of the material here, while DebugItem starts with the
// material and ends with the count, so a list of values written for one does not fit the other.
struct DebugPresent
{
    int count = 0;
    int delta_time = 0;
    int material_id = 0;
    int material_type = 0;
};

struct DebugAmount
{
    int amount = 0;
};

struct DebugHeroPoint
{
    int amount = 0;
    std::string character_player_character_id;
};

struct DebugRank
{
    int rank = 0;
};

struct DebugCharacterLevel
{
    std::string character_player_character_id;
    int level = 0;
};

struct DebugPassiveLevel
{
    std::string equipment_player_skill_id;
    int level = 0;
};

struct DebugLoginBonusDay
{
    int day_count = 0;
    int login_bonus_id = 0;
};

struct DebugVipLoginCount
{
    int count = 0;
    int login_bonus_id = 0;
};

struct DebugVipLoginDay
{
    int day = 0;
    int login_bonus_id = 0;
};

struct DebugVipTime
{
    int article_id = 0;
    std::string time;
};

struct DebugMultiQuest
{
    bool is_create_room = false;
    int quest_id = 0;
};

struct DebugWorld
{
    int world_id = 0;
};

struct DebugArenaPoint
{
    int vsplayer_id = 0;
    int rank_point = 0;
};

struct DebugRaidPoint
{
    int raid_id = 0;
    int point = 0;
};

struct DebugRankingLeague
{
    int group = 0;
    int league = 0;
    int vsraid_id = 0;
};

struct DebugRankingPoint
{
    int point = 0;
    int vsraid_id = 0;
};

struct DebugRankingReward
{
    int league = 0;
    int rank = 0;
    int vsraid_id = 0;
};

// The same two ints as in DebugBeatCount, in the opposite order: {3, 10} means raid 3 with 10
// beats here, but 3 beats in raid 10 there.
struct DebugSelfBeatCount
{
    int defence_raid_id = 0;
    int beat_count = 0;
};

struct DebugBeatCount
{
    int beat_count = 0;
    int defence_raid_id = 0;
};

struct DebugDefenceRaidBoss
{
    int defence_raid_id = 0;
    int quest_id = 0;
};

struct DebugDefenceRaidBossTime
{
    int defence_raid_id = 0;
    int quest_id = 0;
    int remaining_time = 0;
};

struct DebugDefenceRaidPoint
{
    int defence_raid_id = 0;
    int point = 0;
};

// Stops the server's clock at this time.
struct DebugClock
{
    std::string now;
};

// Starts a maintenance with this message; an empty one ends it.
struct DebugMaintenance
{
    std::string message;
};

// Fills the box with this many more characters (copies allowed) and pieces of equipment, for tests and benchmarks.
struct DebugLargeBox
{
    int characters = 0;
    int equipments = 0;
};

// Turns away applications older than this version.
struct DebugRequiredVersion
{
    std::string version;
};

} // namespace api
