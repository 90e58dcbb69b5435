#pragma once

#include "core/Core.h"

class QuestOpenConditionListText;
struct MasterMaterial;

/// What it takes to enter a locked floor, as lines for the window that explains it.
class DungeonConditions
{
public:
    struct Line
    {
        std::string Text;
        bool IsMet = false;
    };

    // Each adds a line only when its condition exists.
    void AddRank(int rank);
    void AddStoryQuest(int questId);
    void AddMaterial(const MasterMaterial& material);

    /// Fills the first widgets and hides the rest.
    void Show(const std::vector<Ref<QuestOpenConditionListText>>& widgets) const;

    std::vector<Line> Lines;
};
