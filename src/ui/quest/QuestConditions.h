#pragma once

#include "ui/quest/dungeon/DungeonConditions.h"

struct MasterDataEventQuestConditionRow;

/// What has to be achieved before an event quest opens.
namespace quest_conditions
{
DungeonConditions Describe(const MasterDataEventQuestConditionRow& condition);
bool IsMet(const MasterDataEventQuestConditionRow& condition);
bool IsStoryWorldClear(int worldId);
} // namespace quest_conditions
