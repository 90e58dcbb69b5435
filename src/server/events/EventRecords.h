#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace server
{

// One finished day of a ranking event: where the player stood when it was tallied.
struct RankingDay
{
    std::string date;
    int league = 0;
    int group = 0;
    int point = 0;
    int rank = 0;
    int next_league = 0;
};

// How a player stands in the running edition of an event. A new edition starts it afresh.
struct EventStanding
{
    int64_t edition = -1;
    int64_t point = 0;
    int stamina = 0;
    int64_t stamina_counted_at = 0;
    int fever_point = 0;
    int fever_count = 0; // Quests of unlimited mode left.
    std::vector<int> received_reward_ids;

    // Ranking events only.
    int league = 1;
    int group = 1;
    std::string day; // The ranking day that daily_point belongs to.
    int daily_point = 0;
    std::vector<RankingDay> history;
    std::vector<int> pending_ranking_reward_ids;
    int before_league = 0;
    int now_league = 0;
};

// A boss of a defence raid that this player made appear. Its hit points are what its fighters' damage leaves.
struct DefenceRaidBossState
{
    int id = 0;
    int quest_id = 0;
    int64_t appeared_at = 0;
    bool is_rescue = false;
};

// What this player did to one boss, its own or another's.
struct DefenceRaidAttack
{
    int boss_id = 0;
    std::string owner_id;
    int quest_id = 0;
    int damage = 0;
    int attack_count = 0;
    bool is_received = false;
};

// The part of a defence raid that the common standing has no place for: bosses, fights and the point box.
struct DefenceRaidProgress
{
    int64_t edition = -1;
    int beat_count = 0; // Bosses beaten whose rewards were received.
    std::vector<DefenceRaidBossState> bosses;
    std::vector<DefenceRaidAttack> attacks;
    int box_loop = 1;
    std::map<int, int> box_drawn;       // By lot, in this loop.
    std::map<int, int> box_drawn_total; // By lot, in every loop.
};

} // namespace server
