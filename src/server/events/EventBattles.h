#pragma once

#include "net/api/records/CommonRecords.h"
#include "net/api/records/RecordLists.h"
#include "server/events/EventStanding.h"

namespace server
{

// The quests of raids and ranking events: they cost the event's own stamina, or one quest of unlimited mode, and pay
// points into the event besides the common rewards.
namespace event_battles
{

// Each point of these figures of the battle is worth so much, up to the bound.
constexpr int OneShotKillStagePoint = 100;
constexpr int SurvivingCharacterPoint = 50;
constexpr int UseManaPoint = 30;
constexpr int MostManaCounted = 20;
constexpr int FeverMultiplier = 2;
constexpr int FeverQuests = 3;
constexpr int MostFeverStocks = 3;
constexpr double PerWhole = 10000.0;

// Checks that the event is open and the quest is its own, spends what it costs and keeps it as running.
api::QuestStartReply Start(Call& call, const EventTerms& terms, const api::QuestStartSend& send,
                           std::vector<int> bonusOrderIds);
// The running quest of this kind and id, which it ends; refuses any other.
RunningQuest End(Call& call, QuestKind kind, int questId);
api::QuestId Lose(Call& call, QuestKind kind, const api::QuestId& send);
void Continue(Call& call, QuestKind kind, const api::QuestId& send);

// The share of the quest's enemies that were beaten, from 0 to 1.
double BeatenShare(const RunningQuest& quest, const api::QuestFinishSend& report);
int Scaled(int points, int magnification);
// Adds a finished quest's points to the event, and its stamina to the fever gauge.
void Credit(Call& call, const EventTerms& terms, const RunningQuest& quest, int64_t points);

// The event's quests in its one world, each with its bonus orders; nothing when the world was not asked for. The quest
// rows name their event through eventIdOf, and ordersOf gives a quest's bonus orders as its reply entry holds them.
template <typename Group, typename Reply, typename Rows, typename EventIdOf, typename OrdersOf>
Reply QuestList(const EventTerms& terms, const api::WorldIds& send, const Rows& rows, EventIdOf eventIdOf,
                OrdersOf ordersOf)
{
    if (!records::Contains(send.world_ids, terms.WorldId))
        return {};
    Group group = {terms.WorldId};
    for (const auto& quest : rows)
        if (eventIdOf(*quest) == terms.Id)
            group.quests.push_back({quest->id, ordersOf(quest->id)});
    return {{group}};
}

} // namespace event_battles
} // namespace server
