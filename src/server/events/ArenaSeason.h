#pragma once

#include "server/core/Call.h"
#include "server/events/ArenaStanding.h"

struct MasterDataArenaInfoRow;

namespace server
{

// The arena: seasons that follow each other on the game's clock, ranks by inclusive bands of points, a day's stamina,
// and the rank rewards of a season.
namespace arena
{

// Only the best battles of a season count towards its points.
constexpr int CountedBattles = 5;
constexpr int OpponentCount = 3;
constexpr int RecoveryPrice = 10;
constexpr int RecoveryAmount = 5;

// The one arena that the server holds; refuses the request when the tables have none.
const MasterDataArenaInfoRow& Info();
// Refuses a request that names another arena.
const MasterDataArenaInfoRow& Info(int vsplayerId);

int64_t SeasonAt(engine::DateTime now);
// Brings the standing to this season and this day: the last season moves to `before`, the day's stamina is full again.
ArenaStanding& Refresh(Call& call);

int TotalOf(const ArenaSeasonRecord& record);
// The rank whose band holds the points; past the last band, the greatest rank.
int RankOf(const MasterDataArenaInfoRow& info, int points);
// Adds one battle's points, keeping the best.
void AddBattle(ArenaSeasonRecord& record, int points);

// The rank rewards of the arena, by id: those that the rank has earned, and all of them.
std::vector<int> EarnedRewardIds(const MasterDataArenaInfoRow& info, int rank);
std::vector<int> AllRewardIds(const MasterDataArenaInfoRow& info);

// The made-up players' records, the same for every player of the server in a season.
ArenaSeasonRecord StandInRecord(const std::string& playerId, int lead, int64_t season);

} // namespace arena
} // namespace server
