/*
 * Rolls a player's arena standing over to the current season and day, and turns battle points into
 * totals, ranks and reward ids. A standing is current only after Refresh has run on it. AddBattle
 * keeps a record sorted and short, so TotalOf can simply sum it; a total goes through RankOf to a
 * rank, and the rank through EarnedRewardIds to rewards. StandInRecord adds its battles through
 * AddBattle too, so made-up records keep the same rules as real ones.
 */
#include "server/events/ArenaSeason.h"

#include "masterdata/tables/ArenaTables.h"
#include "server/events/EventStanding.h"
#include "server/events/RankingLeagues.h"

namespace server
{
namespace arena
{
namespace arena_season
{

// A made-up player's battles are worth about this much, more for those who lead by more ranks.
constexpr int StandInBattlePoint = 60;
constexpr int StandInLeadPoint = 45;
constexpr int StandInSpread = 40;

// Each step can be undone, so two different values never mix to the same result; zero stays zero.
uint64_t Mix(uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    return value;
}

// The same for a name on every machine, unlike the standard library's hash.
uint64_t HashOf(const std::string& text)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    // The letter is unsigned because plain char is signed on some platforms, where bytes above 127
    // would give another hash.
    for (const unsigned char letter : text)
        hash = (hash ^ letter) * 0x100000001b3ULL;
    return hash;
}

} // namespace arena_season

const MasterDataArenaInfoRow& Info()
{
    const auto& rows = Master().ArenaInfo();
    Require(!rows.empty(), code::NotOpen, "No arena is held.");
    return *rows.front();
}

const MasterDataArenaInfoRow& Info(int vsplayerId)
{
    const MasterDataArenaInfoRow& info = Info();
    Require(info.id == vsplayerId, code::NotOpen, "There is no such arena.");
    return info;
}

int64_t SeasonAt(engine::DateTime now)
{
    return EventWindow::At(now).Edition;
}

ArenaStanding& Refresh(Call& call)
{
    ArenaStanding& standing = call.Me().Arena;
    const int64_t season = SeasonAt(call.Now);
    if (standing.now.season != season)
    {
        // Must come before `now` is overwritten. Only the season directly before is kept: a player
        // last seen in season 7 who returns in season 9 gets an empty record for season 8.
        standing.before = standing.now.season == season - 1 ? standing.now : ArenaSeasonRecord{.season = season - 1};
        standing.now = {.season = season};
        standing.opponent_ids.clear();
    }
    if (const std::string today = leagues::DayOf(call.Now); standing.stamina_day != today)
    {
        standing.stamina = Info().max_stamina;
        standing.stamina_day = today;
    }
    return standing;
}

int TotalOf(const ArenaSeasonRecord& record)
{
    int total = 0;
    for (int points : record.points)
        total += points;
    return total;
}

int RankOf(const MasterDataArenaInfoRow& info, int points)
{
    const auto rows = Master().GetArenaRankByRankGroupId(info.rank_group_id);
    int lowest = 0;
    int highest = 0;
    for (const auto& row : rows)
    {
        if (row->border_point_under <= points && points <= row->border_point_upper)
            return row->rank;
        lowest = lowest == 0 ? row->rank : std::min(lowest, row->rank);
        highest = std::max(highest, row->rank);
    }
    // The points lie in no band: above every band they give the greatest rank, below or in a gap
    // the lowest. Without rows both are 0.
    int topBorder = 0;
    for (const auto& row : rows)
        topBorder = std::max(topBorder, row->border_point_upper);
    return points > topBorder ? highest : lowest;
}

void AddBattle(ArenaSeasonRecord& record, int points)
{
    // A lost battle with negative points counts as 0. With 90, 80, 70, 60, 50 on record, adding 65
    // pushes out the 50.
    record.points.push_back(std::max(points, 0));
    std::ranges::stable_sort(record.points, std::greater<>());
    if (std::ssize(record.points) > CountedBattles)
        record.points.resize(CountedBattles);
}

std::vector<int> EarnedRewardIds(const MasterDataArenaInfoRow& info, int rank)
{
    std::vector<int> groups;
    for (const auto& row : Master().GetArenaRankByRankGroupId(info.rank_group_id))
        if (row->rank <= rank)
            groups.push_back(row->reward_group_id);
    std::vector<int> ids;
    for (const auto& reward : Master().ArenaRankRewardGroup())
        if (records::Contains(groups, reward->group_id))
            ids.push_back(reward->id);
    return ids;
}

std::vector<int> AllRewardIds(const MasterDataArenaInfoRow& info)
{
    int highest = 0;
    for (const auto& row : Master().GetArenaRankByRankGroupId(info.rank_group_id))
        highest = std::max(highest, row->rank);
    return EarnedRewardIds(info, highest);
}

ArenaSeasonRecord StandInRecord(const std::string& playerId, int lead, int64_t season)
{
    using namespace arena_season;
    ArenaSeasonRecord record = {.season = season};
    uint64_t seed = Mix(HashOf(playerId) ^ Mix(static_cast<uint64_t>(season)));
    for (int battle = 0; battle < CountedBattles; ++battle)
    {
        seed = Mix(seed + battle + 1);
        // With a lead of 2 a battle gives 60 + 90 + (0 to 39), so 150 to 189, and the season 750
        // to 945.
        AddBattle(record, StandInBattlePoint + StandInLeadPoint * lead + static_cast<int>(seed % StandInSpread));
    }
    return record;
}

} // namespace arena
} // namespace server
