#pragma once

#include "server/core/Call.h"
#include "server/events/EventRecords.h"

namespace server
{

// Raids and ranking events each reopen on a fixed cycle of the game's clock: the quests run for all of it but the last
// day, which is left for collecting rewards; the next edition of the event then begins at once.
struct EventWindow
{
    static constexpr int CycleDays = 7;
    static constexpr int QuestDays = 6;

    int64_t Edition = 0;
    engine::DateTime StartAt;
    engine::DateTime QuestClosedAt;
    engine::DateTime RewardClosedAt;

    static EventWindow At(engine::DateTime now);
    bool IsQuestOpen(engine::DateTime now) const { return now <= QuestClosedAt; }
};

// What the master tables of either kind say about one event.
struct EventTerms
{
    QuestKind Kind = QuestKind::Raid;
    int Id = 0;
    int WorldId = 0;
    int MaxStamina = 0;
    int SecondsPerStamina = 0;
    int MaxFeverPoint = 0;
    int StaminaToFeverPoint = 0;
    int64_t MaxPoint = 0;

    // The one event of the kind that the server runs; refuses the request when the tables have none.
    static EventTerms Of(QuestKind kind);
    int QuestStamina(int questId) const;
    bool HasQuest(int questId) const;
};

EventStanding& StandingOf(Player& player, QuestKind kind);

// Brings the standing to this edition and this moment: stamina regained, and, for a ranking, past days tallied.
EventStanding& Refresh(Call& call, const EventTerms& terms);
int StaminaRemainSeconds(const EventStanding& standing, const EventTerms& terms, int64_t now);
void SpendEventStamina(EventStanding& standing, const EventTerms& terms, int cost, int64_t now);
void AddEventStamina(EventStanding& standing, const EventTerms& terms, int amount, int64_t now);

// The point rewards of the event that the player's points, or everybody's, have reached.
std::vector<int> ReachedRewardIds(Call& call, const EventTerms& terms, const EventStanding& standing);
// Points of every player of the server in this edition, the made-up ones included.
int64_t TotalPointOf(Call& call, const EventTerms& terms);

} // namespace server
