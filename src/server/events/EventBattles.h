#pragma once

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

} // namespace event_battles
} // namespace server
