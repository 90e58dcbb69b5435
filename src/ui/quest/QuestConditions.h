#pragma once

#include <string>
#include <vector>

struct MasterDataEventQuestConditionRow;

/// What has to be achieved before an event quest opens.
namespace quest_conditions
{
struct Line
{
    std::string Text;
    bool IsMet = false;
};

std::vector<Line> Describe(const MasterDataEventQuestConditionRow& condition);
bool IsMet(const MasterDataEventQuestConditionRow& condition);
bool IsStoryWorldClear(int worldId);
} // namespace quest_conditions
