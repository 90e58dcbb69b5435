#pragma once

#include "masterdata/enums/QuestCategory.h"
#include "server/core/Call.h"

namespace server
{

// Which worlds, areas and quests a player has cleared, and which that opens.
class Progress
{
public:
    Progress(const Player& player, int64_t now) : _Player(player), _Now(now) {}

    int ClearCount(QuestKind kind, int questId) const;
    // The quests that the lists show the player.
    std::vector<int> ListedQuestIds(QuestKind kind) const;
    bool CanStart(QuestKind kind, int questId) const;

    // The story is a chain: a world opens after the one before it, and so do its areas and their quests.
    std::vector<int> OpenStoryWorldIds() const;
    bool IsStoryWorldClear(int worldId) const;
    bool IsAreaOpen(const MasterDataQuestAreaRow& area) const;
    bool IsAreaClear(int areaId) const;
    bool IsListed(const MasterDataQuestQuestRow& quest) const;

    // An event shows all of its quests; a dungeon shows a floor once the one before it has been cleared.
    bool IsListed(const MasterDataQuestEventQuestRow& quest) const;
    bool IsListed(const MasterDataDungeonRow& floor) const;
    bool IsEventWorldClear(int worldId) const;
    // False for an old-dungeon floor that a loss has cut off.
    bool IsWithinReach(const MasterDataQuestEventQuestRow& quest) const;
    bool MeetsConditions(const MasterDataQuestEventQuestRow& quest) const;
    bool MeetsConditions(const MasterDataDungeonRow& floor) const;
    // True for a quest that needs no opening, too.
    bool IsOpened(int eventQuestId) const;
    // Zeros for a quest that has not been opened.
    QuestOpening OpeningOf(int eventQuestId) const;

private:
    bool IsWorldOpen(const MasterDataQuestWorldRow& world) const;
    bool Holds(const MasterMaterial& material) const;

    const Player& _Player;
    int64_t _Now;
};

QUEST_CATEGORY CategoryOf(const MasterDataQuestEventQuestRow& quest);
std::map<int, int>& ClearsOf(Player& player, QuestKind kind);

// What a paid opening limits.
bool LimitsTime(const MasterDataEventTimeConditionRow& opening);
bool LimitsPlays(const MasterDataEventTimeConditionRow& opening);

} // namespace server
