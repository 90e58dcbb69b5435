#pragma once

#include "core/Core.h"

#include <string>
#include <vector>

namespace support
{
/// An enemy as a quest's stage places it. Positions are metres on the ground, as a `BattlePlan` has them.
struct PlacedEnemy
{
    std::string Model;
    int AppearType = 0;
    bool IsBoss = false;
    Vec2 At;
};

struct PlacedObject
{
    std::string Model;
    Vec2 At;
};

/// One stage of a quest of the packed server tables, with what it places.
struct PlacedStage
{
    /// The quest's kind, the story's parted by course and the event quests by their world: "Story", "StoryHard",
    /// "Event", "OldDungeon", "Multi", "Dungeon", "Raid", "Ranking", "DefenceRaid", "Arena" or "Tutorial".
    std::string Kind;
    int QuestId = 0;
    int Number = 1; ///< Counted from 1.
    std::vector<PlacedEnemy> Enemies;
    std::vector<PlacedObject> Objects;

    /// "Event1903_2": the kind, the quest and the stage, fit for a test's name.
    std::string Name() const;
};

/// Every stage of every quest that the packed content's server tables hold, in their order, read from the bundles
/// themselves, so that nothing else that is mounted changes. Read once; throws if the content cannot be read.
const std::vector<PlacedStage>& PlacedStages();

/// "em022" of "em022_05a".
std::string FamilyOf(const std::string& model);
} // namespace support
