#pragma once

#include "masterdata/enums/MissionTypes.h"
#include "server/core/Call.h"

// How far a player has come towards the goals of missions. Every goal is one of the player's running totals, which the
// routes of quests, growth and draws keep; a daily goal counts what the total has gained since the day began.
namespace server
{

// None for a kind of goal that no total measures.
std::optional<int64_t> MissionProgress(const PacketObjectDataPlayer& player, MISSION_TYPE type);
// Starts the day's daily missions, once a day: the totals as they stand become the day's starting point.
void StartMissionDay(Call& call);
// What a total has gained today.
int64_t GainedToday(Call& call, MISSION_TYPE type);

} // namespace server
