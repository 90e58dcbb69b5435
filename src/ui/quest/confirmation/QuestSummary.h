#pragma once

#include "masterdata/enums/QuestCategory.h"

#include <optional>
#include <string>

/// What the tables of all quest categories have in common.
struct QuestSummary
{
    std::string Name;
    std::string Difficulty;
    bool IsContinuable = true;
    int RestrictionId = 0;

    /// Nothing when the quest has no row, or the category no table.
    static std::optional<QuestSummary> Of(QUEST_CATEGORY category, int questId);
};
