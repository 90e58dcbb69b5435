/*
 * Ranks a player each day among made-up rivals and moves them between leagues by the result. The
 * rivals' names and points are worked out by hashing keys such as edition, date, league and group,
 * so a list can be rebuilt at any time without being stored. Group and Top build such lists, add
 * the player and rank them. TallyPastDays closes a finished day with Group at a share of 1.0;
 * Refresh runs it, so a tally waits until the standing is next refreshed.
 */
#include "server/events/RankingLeagues.h"

#include "masterdata/tables/RaidTables.h"
#include "server/players/Belongings.h"

namespace server
{
namespace leagues
{
namespace ranking_leagues
{

// A rival's points over a whole day: up to this many times its league's number, so higher leagues are harder.
constexpr int RivalDayPointsPerLeague = 2400;
constexpr int TopCount = 30;
const char* const NameParts[] = {"あか", "しろ", "ほし", "かぜ", "つき", "はな", "そら", "うみ", "ゆき", "ひかり"};
const char* const NameEnds[] = {"まる", "こ", "すけ", "の", "ひめ", "たろう"};

// Xors in each byte and multiplies, wrapping as unsigned arithmetic does. Unlike std::hash, the
// result is fixed by this code, so a key gives the same rival after a restart; changing it would
// alter lists already shown. The last shift mixes high bits into the low ones, on which the
// callers' remainders depend.
uint64_t Mix(const std::string& text)
{
    uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash ^ (hash >> 29);
}

double Unit(const std::string& key)
{
    // Remainders run from 0 to 10006, so both 0.0 and 1.0 can come out.
    return static_cast<double>(Mix(key) % 10007) / 10006.0;
}

Entry Rival(Call& call, const std::string& key, int index, int dayPoints, double share)
{
    const uint64_t hash = Mix(key + "#" + std::to_string(index));
    const auto& rivals = call.Tables.Rivals;
    Entry entry;
    entry.player_id = "ranker-" + std::to_string(hash % 1000000);
    // Ten beginnings and six endings give thirty names that differ within a list, each list in its own order: the
    // list's key, the same for all of its rivals, picks where the beginnings start.
    const uint64_t first = Mix(key) % std::size(NameParts);
    entry.name = std::string(NameParts[(first + index) % std::size(NameParts)]) + NameEnds[index % std::size(NameEnds)];
    entry.point = static_cast<int>(dayPoints * share);
    // Borrows the first character of a prepared rival's party, cycling through the table; 1 covers
    // an empty table or party.
    entry.character_id = rivals.empty() || rivals[index % rivals.size()].party.empty()
                             ? 1
                             : rivals[index % rivals.size()].party.front().character_id;
    entry.player_rank = 10 + static_cast<int>(hash % 90);
    return entry;
}

// Best first; equal points keep the order in which they were listed.
void Rank(std::vector<Entry>& entries, int league)
{
    std::ranges::stable_sort(entries, std::greater{}, &Entry::point);
    for (size_t place = 0; place < entries.size(); ++place)
    {
        entries[place].rank = static_cast<int>(place) + 1;
        // League 0 marks the event-wide list from Top, where nobody moves.
        entries[place].next_league = league == 0 ? 0 : NextLeague(league, entries[place].rank);
    }
}

Entry Own(Call& call, int point)
{
    const PacketObjectDataPlayer& account = call.Me().Account;
    const auto& parties = records::Where(call.Me().Parties, &PacketObjectDataParty::number, account.party_number);
    int characterId = 1;
    if (!parties.empty())
        for (const auto& character : call.Me().Characters)
            if (character.id == parties.front().character_player_character_id)
                characterId = character.character.character_id;
    return {account.id, account.name, point, characterId, account.rank};
}

engine::TimeSpan TimeOfDay(const std::string& text, engine::TimeSpan fallback)
{
    const auto time = engine::DateTime::Parse(text);
    return time ? time->TimeOfDay() : fallback;
}

const MasterDataRankingRankingRewardRow* RewardFor(int vsraidId, int league, int rank)
{
    for (const auto& row : Master().RankingRankingReward())
        if (row->vsraid_id == vsraidId && row->league == league && row->start_rank <= rank && rank <= row->end_rank)
            return row.Get();
    return nullptr;
}

} // namespace ranking_leagues

// League 1 promotes ranks up to 15, league 2 up to 10 and league 3 up to 5; 0 means that nobody
// moves up.
int PromoteRank(int league)
{
    return league >= C && league < S ? 20 - 5 * league : 0;
}

int RelegateRank(int league)
{
    switch (league)
    {
    case 2: return 25;
    case 3: return 15;
    case S: return 50;
    default: return 0;
    }
}

// A 0 from either function means no such move, so it is ruled out before ranks are compared. In
// league 2 rank 10 goes up to 3, rank 25 down to 1, and 11 to 24 stay.
int NextLeague(int league, int rank)
{
    if (PromoteRank(league) != 0 && rank <= PromoteRank(league))
        return league + 1;
    if (RelegateRank(league) != 0 && rank >= RelegateRank(league))
        return league - 1;
    return league;
}

Hours Hours::Of(const EventTerms& terms)
{
    using ranking_leagues::TimeOfDay;
    const auto info = Master().RankingInfoData().GetData(terms.Id, true);
    return {TimeOfDay(info ? info->_ranking_start_at : "", {10, 0, 0}),
            TimeOfDay(info ? info->_ranking_closed_at : "", {23, 59, 59})};
}

// Both ends count as open. Start must not be later than Closed: hours running past midnight would
// match no time.
bool Hours::IsOpen(engine::DateTime now) const
{
    const engine::TimeSpan time = now.TimeOfDay();
    return Start.Ticks <= time.Ticks && time.Ticks <= Closed.Ticks;
}

double Hours::ShareGone(engine::DateTime now) const
{
    const double length = static_cast<double>(Closed.Ticks - Start.Ticks);
    // Avoids dividing by zero; a ranking without length counts as over.
    if (length <= 0)
        return 1.0;
    return std::clamp(static_cast<double>(now.TimeOfDay().Ticks - Start.Ticks) / length, 0.0, 1.0);
}

// TallyPastDays compares these texts with <, so they must sort in date order.
std::string DayOf(engine::DateTime time)
{
    return time.Date().ToString().substr(0, 10);
}

std::vector<Entry> Group(Call& call, int64_t edition, const std::string& date, int league, int group, int ownPoint,
                         double share)
{
    using namespace ranking_leagues;
    const std::string key =
        std::to_string(edition) + "/" + date + "/" + std::to_string(league) + "/" + std::to_string(group);
    std::vector<Entry> entries;
    for (int index = 0; index + 1 < GroupSize; ++index)
    {
        const std::string rivalKey = key + "#" + std::to_string(index);
        // A draw of 0.5 in league 3 gives 0.5 * 2400 * 3 = 3600 points for the full day.
        const int dayPoints = static_cast<int>(Unit(rivalKey) * RivalDayPointsPerLeague * league);
        entries.push_back(Rival(call, key, index, dayPoints, share));
    }
    // Goes in last, so the stable sort puts the player behind rivals with equal points.
    entries.push_back(Own(call, ownPoint));
    Rank(entries, league);
    return entries;
}

std::vector<Entry> Top(Call& call, const EventStanding& standing, const std::string& date, int64_t ownPoint,
                       double share)
{
    using namespace ranking_leagues;
    const engine::DateTime start = EventWindow::At(call.Now).StartAt;
    const auto day = engine::DateTime::Parse(date + " 00:00:00");
    const double days = day ? static_cast<double>(day->Ticks - start.Ticks) / engine::TimeSpan::TicksPerDay : 0.0;
    // The key leaves out the date, so the same rivals appear for the whole edition while their
    // points grow with days + share. A strength of 0.8 makes 7680 a day, or 19200 after 2.5 days.
    const std::string key = std::to_string(standing.edition) + "/top";
    std::vector<Entry> entries;
    for (int index = 0; index < TopCount; ++index)
    {
        const double strength = 0.6 + 0.4 * Unit(key + "#" + std::to_string(index));
        const int dayPoints = static_cast<int>(strength * RivalDayPointsPerLeague * S);
        entries.push_back(Rival(call, key, index, static_cast<int>(dayPoints * (days + share)), 1.0));
    }
    entries.push_back(Own(call, static_cast<int>(std::min<int64_t>(ownPoint, std::numeric_limits<int>::max()))));
    Rank(entries, 0);
    // One entry more than TopCount was ranked, so whoever came last drops out, which may be the
    // player.
    entries.resize(TopCount);
    return entries;
}

void TallyPastDays(Call& call, const EventTerms& terms, EventStanding& standing)
{
    // A day is tallied until the next day's ranking begins; only then are its results known.
    const std::string today = DayOf(call.Now);
    // Yesterday waits until today's ranking begins, while an older day is tallied at once. IsOpen
    // covers the exact starting moment, when ShareGone is still 0.
    const bool isTallied = standing.day < DayOf(call.Now.AddDays(-1)) || Hours::Of(terms).ShareGone(call.Now) > 0.0 ||
                           Hours::Of(terms).IsOpen(call.Now);
    if (standing.day.empty() || standing.day >= today || !isTallied)
        return;
    // A day without points is passed over: no history, reward or change of league.
    if (standing.daily_point > 0)
    {
        const std::vector<Entry> group =
            Group(call, standing.edition, standing.day, standing.league, standing.group, standing.daily_point, 1.0);
        const Entry& own = *records::Locate(group, &Entry::player_id, call.Me().Account.id);
        standing.history.push_back(
            {standing.day, standing.league, standing.group, standing.daily_point, own.rank, own.next_league});
        // Days tallied while the player stayed away are shown together, as a change from the first of them.
        if (standing.pending_ranking_reward_ids.empty())
            standing.before_league = standing.league;
        if (const auto* reward = ranking_leagues::RewardFor(terms.Id, standing.league, own.rank))
            standing.pending_ranking_reward_ids.push_back(reward->id);
        // The league may change only here, since the history and the reward above belong to the
        // league of the tallied day.
        standing.league = own.next_league;
        standing.now_league = standing.league;
    }
    standing.day = today;
    standing.daily_point = 0;
}

} // namespace leagues
} // namespace server
