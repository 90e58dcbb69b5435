#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server
{

// A player's arena record in one season. Ranking points are the sum of the best battles, best first.
struct ArenaSeasonRecord
{
    int64_t season = -1;
    std::vector<int> points;
    std::vector<int> received_reward_ids;
};

// How a player stands in the arena: this season and the one before, the day's stamina, and the opponents on offer.
struct ArenaStanding
{
    ArenaSeasonRecord now;
    ArenaSeasonRecord before;
    int stamina = 0;
    std::string stamina_day;   // The day whose stamina `stamina` is.
    std::string recovered_day; // The last day on which stamina was bought.
    std::vector<std::string> opponent_ids;
    std::string target_id; // The opponent of the running battle.
    int target_rank = 0;
};

} // namespace server
