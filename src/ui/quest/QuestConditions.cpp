/*
 * Turns an event quest's condition row into lines that can be shown, and judges the row by those
 * same lines, so that the text and the test cannot disagree.
 */
#include "ui/quest/QuestConditions.h"

#include "masterdata/tables/QuestTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/boxes/UserDataWorldChunk.h"

namespace quest_conditions
{
using namespace quest_screens;

DungeonConditions Describe(const MasterDataEventQuestConditionRow& condition)
{
    DungeonConditions conditions;
    conditions.AddRank(condition.rank);
    conditions.AddStoryQuest(condition.normal_quest_id);
    conditions.AddMaterial(condition);
    return conditions;
}

bool IsMet(const MasterDataEventQuestConditionRow& condition)
{
    // A row that yields no lines counts as met, because all_of is true for an empty list.
    return std::ranges::all_of(Describe(condition).Lines, &DungeonConditions::Line::IsMet);
}

bool IsStoryWorldClear(int worldId)
{
    const auto story = Users()->GetStoryWorldChunkData();
    return story && story->IsWorldAvailable(worldId) && story->IsClear(worldId);
}
} // namespace quest_conditions
