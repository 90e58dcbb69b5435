/*
 * Works out which weekly edition of an event is running and keeps a player's standing in step with
 * the clock. EventTerms come from the master tables, and Refresh then brings the standing up to
 * date; stamina and points should be read or changed only after that. The stamina functions share
 * stamina_counted_at, the moment from which the next unit is being counted. Reward checks compare
 * the refreshed standing with the reward tables.
 */
#include "server/events/EventStanding.h"

#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/RaidTables.h"
#include "server/events/RankingLeagues.h"
#include "server/friends/OtherPlayers.h"

namespace server
{
namespace event_standing
{

constexpr int SecondsPerMinute = 60;
constexpr int RecentPlayerCount = 50;

// The made-up players of a raid add this many points an hour each, so that the shared rewards come within reach.
constexpr int64_t RivalPointsPerHour = 600;

// Raid and ranking rows share these column names, so one template serves both, and the first row
// is taken as the event held. Recovery time is turned into seconds, the unit of the stamina
// functions: 5 becomes 300.
template <class Row>
EventTerms TermsOf(QuestKind kind, const MasterRows<Row>& rows)
{
    Require(!rows.empty(), code::NotOpen, "No event of this kind is held.");
    const Row& info = *rows.front();
    return {kind,
            info.id,
            info.world_id,
            info.max_stamina,
            info.stamina_recovery_time * SecondsPerMinute,
            info.max_fever_point,
            info.stamina_to_fever_point,
            info.max_point};
}

} // namespace event_standing

// Editions are whole 7-day blocks counted from tick zero, so no start date is stored. On day 17
// the edition is 2: it starts on day 14, its quests close one second before day 20 and its rewards
// one second before day 21.
EventWindow EventWindow::At(engine::DateTime now)
{
    const int64_t length = CycleDays * engine::TimeSpan::TicksPerDay;
    const int64_t edition = now.Ticks / length;
    const engine::DateTime start(edition * length);
    return {edition, start, start.AddDays(QuestDays).AddSeconds(-1),
            engine::DateTime((edition + 1) * length).AddSeconds(-1)};
}

EventTerms EventTerms::Of(QuestKind kind)
{
    if (kind == QuestKind::DefenceRaid)
    {
        // A defence raid has no fever gauge and no cap on its points.
        const auto& rows = Master().DefenceRaidDefenceRaid();
        Require(!rows.empty(), code::NotOpen, "No defence raid is held.");
        const auto& info = *rows.front();
        return {kind, info.id, info.world_id, info.max_stamina,
                info.stamina_recovery_time * event_standing::SecondsPerMinute};
    }
    return kind == QuestKind::Raid ? event_standing::TermsOf(kind, Master().RaidInfo())
                                   : event_standing::TermsOf(kind, Master().RankingInfo());
}

int EventTerms::QuestStamina(int questId) const
{
    if (Kind == QuestKind::DefenceRaid)
        return Found(Master().DefenceRaidQuestData().GetData(questId, true).Get(), "There is no such quest.").stamina;
    if (Kind == QuestKind::Raid)
        return Found(Master().RaidQuestData().GetData(questId, true).Get(), "There is no such quest.").stamina;
    return Found(Master().RankingQuestData().GetData(questId, true).Get(), "There is no such quest.").stamina;
}

// An unknown quest id gives false here, and so does a quest that belongs to another event of the
// same kind.
bool EventTerms::HasQuest(int questId) const
{
    if (Kind == QuestKind::DefenceRaid)
    {
        const auto quest = Master().DefenceRaidQuestData().GetData(questId, true);
        return quest && quest->defence_raid_id == Id;
    }
    if (Kind == QuestKind::Raid)
    {
        const auto quest = Master().RaidQuestData().GetData(questId, true);
        return quest && quest->raid_id == Id;
    }
    const auto quest = Master().RankingQuestData().GetData(questId, true);
    return quest && quest->vsraid_id == Id;
}

// Returns a reference into the player, so writes through it change the player's own record.
EventStanding& StandingOf(Player& player, QuestKind kind)
{
    switch (kind)
    {
    case QuestKind::Raid: return player.Raid;
    case QuestKind::DefenceRaid: return player.DefenceRaid;
    default: return player.Ranking;
    }
}

EventStanding& Refresh(Call& call, const EventTerms& terms)
{
    EventStanding& standing = StandingOf(call.Me(), terms.Kind);
    const EventWindow window = EventWindow::At(call.Now);
    // A new edition replaces the whole standing, so points, fever and received rewards start again
    // and stamina starts full. The group follows from the account: short_id 12 gives 1 + 12 % 5 =
    // 3.
    if (standing.edition != window.Edition)
    {
        standing = EventStanding{.edition = window.Edition, .stamina = terms.MaxStamina};
        standing.stamina_counted_at = call.Seconds();
        standing.group = 1 + static_cast<int>(call.Me().Account.short_id % leagues::GroupCount);
        standing.day = leagues::DayOf(call.Now);
    }
    AddEventStamina(standing, terms, 0, call.Seconds());
    if (terms.Kind == QuestKind::Ranking)
        leagues::TallyPastDays(call, terms, standing);
    return standing;
}

// Needs a refreshed standing: less than one interval has then passed since stamina_counted_at, and
// the result lies between 1 and SecondsPerStamina unless the stamina is full.
int StaminaRemainSeconds(const EventStanding& standing, const EventTerms& terms, int64_t now)
{
    if (standing.stamina >= terms.MaxStamina || terms.SecondsPerStamina <= 0)
        return 0;
    return static_cast<int>(standing.stamina_counted_at + terms.SecondsPerStamina - now);
}

void AddEventStamina(EventStanding& standing, const EventTerms& terms, int amount, int64_t now)
{
    if (standing.stamina < terms.MaxStamina && terms.SecondsPerStamina > 0)
    {
        // If the clock reads earlier than the stored moment, counting restarts from now, which
        // keeps regained from going negative.
        standing.stamina_counted_at = std::min(standing.stamina_counted_at, now);
        const int64_t regained = (now - standing.stamina_counted_at) / terms.SecondsPerStamina;
        standing.stamina = static_cast<int>(std::min<int64_t>(terms.MaxStamina, standing.stamina + regained));
        // Moves on by whole units only, so the remainder counts towards the next one: with 300
        // seconds a unit and 700 gone, 2 are regained and 100 seconds carry over.
        standing.stamina_counted_at += regained * terms.SecondsPerStamina;
    }
    if (amount > 0)
        standing.stamina = std::min(terms.MaxStamina, standing.stamina + amount);
    // At the cap the count is held at now, so time spent full earns nothing later.
    if (standing.stamina >= terms.MaxStamina)
        standing.stamina_counted_at = now;
}

void SpendEventStamina(EventStanding& standing, const EventTerms& terms, int cost, int64_t now)
{
    Require(standing.stamina >= cost, code::CannotPay, "Not enough stamina for the event.");
    // Leaving the cap starts a fresh interval; below it the running one continues. The test must
    // come before the subtraction, which would hide that the stamina was full.
    if (standing.stamina >= terms.MaxStamina)
        standing.stamina_counted_at = now;
    standing.stamina -= cost;
}

int64_t TotalPointOf(Call& call, const EventTerms& terms)
{
    const EventWindow window = EventWindow::At(call.Now);
    int64_t total = StandingOf(call.Me(), terms.Kind).point;
    for (const std::string& id : call.Store.RecentPlayerIds(event_standing::RecentPlayerCount))
    {
        // The player's own points were already taken from the live record, so the stored copy must
        // not add them again.
        if (id == call.Me().Account.id)
            continue;
        if (const auto stored = call.Store.PlayerById(id))
        {
            Player other = ReadPlayer(*stored);
            if (const EventStanding& theirs = StandingOf(other, terms.Kind); theirs.edition == window.Edition)
                total += theirs.point;
        }
    }
    // Only whole hours count: 10 hours with 3 rivals add 10 * 600 * 3 = 18000.
    const int64_t hours = (call.Now.Ticks - window.StartAt.Ticks) / engine::TimeSpan::TicksPerHour;
    total += hours * event_standing::RivalPointsPerHour * std::ssize(call.Tables.Rivals);
    return total;
}

std::vector<int> ReachedRewardIds(Call& call, const EventTerms& terms, const EventStanding& standing)
{
    std::vector<int> reached;
    if (terms.Kind == QuestKind::DefenceRaid)
    {
        // A defence raid's rewards are reached by the bosses beaten, not by points.
        const int beaten = call.Me().DefenceRaidBosses.beat_count;
        for (const auto& row : Master().DefenceRaidBossBeatCountReward())
            if (row->defence_raid_id == terms.Id && row->point <= beaten)
                reached.push_back(row->id);
        return reached;
    }
    if (terms.Kind == QuestKind::Raid)
    {
        // Worked out once ahead of the loop, since it reads stored players. GLOBAL rows are
        // measured against this total, the others against the player's own points.
        const int64_t total = TotalPointOf(call, terms);
        for (const auto& row : Master().RaidPointReward())
        {
            const int64_t point = row->RewardType() == RAID_POINT_REWARD_TYPE::GLOBAL ? total : standing.point;
            if (row->raid_id == terms.Id && row->point <= point)
                reached.push_back(row->id);
        }
        return reached;
    }
    for (const auto& row : Master().RankingPointReward())
        if (row->vsraid_id == terms.Id && row->point <= standing.point)
            reached.push_back(row->id);
    return reached;
}

} // namespace server
