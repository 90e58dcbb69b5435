#pragma once

#include "server/events/EventStanding.h"

namespace server
{

// The leagues of a ranking event. Every day each player is ranked in a group of their league by the day's points,
// among rivals whom the server makes up for that day; when the day is over the best of a group move up a league and
// the worst down.
namespace leagues
{

constexpr int C = 1;
constexpr int S = 4;
constexpr int GroupSize = 30;
constexpr int GroupCount = 5;

int PromoteRank(int league);
int RelegateRank(int league);
int NextLeague(int league, int rank);

// The daily hours of the ranking, as times of day.
struct Hours
{
    engine::TimeSpan Start;
    engine::TimeSpan Closed;

    static Hours Of(const EventTerms& terms);
    bool IsOpen(engine::DateTime now) const;
    // How much of the day's ranking has gone by: 0 before it starts, 1 once it has closed.
    double ShareGone(engine::DateTime now) const;
};

struct Entry
{
    std::string player_id;
    std::string name;
    int point = 0;
    int character_id = 0;
    int player_rank = 0;
    int rank = 0;
    int next_league = 0;
};

std::string DayOf(engine::DateTime time);

// The group on one day, best first, with the player among them at `ownPoint`. `share` is how much of the day the
// rivals have had.
std::vector<Entry> Group(Call& call, int64_t edition, const std::string& date, int league, int group, int ownPoint,
                         double share);
// The event's best players by the points of every day up to `date`, with the player among them if they are good enough.
std::vector<Entry> Top(Call& call, const EventStanding& standing, const std::string& date, int64_t ownPoint,
                       double share);

// Ranks each day that the player played and whose tally is over, once the next day's ranking has begun: it moves them
// between leagues and keeps the day's rewards for them.
void TallyPastDays(Call& call, const EventTerms& terms, EventStanding& standing);

} // namespace leagues
} // namespace server
