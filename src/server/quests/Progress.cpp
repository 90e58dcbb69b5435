/*
 * Answers what a player may see and start by joining the clear counts, passed floors, openings,
 * rank and holdings kept in the player with the master tables. Nothing is cached: each query is
 * worked out anew through a reference to the player, so one Progress asked before and after a
 * clear gives the old state and then the new, as PayOut needs. The time, in contrast, stays as it
 * was at construction. A story quest leans on the quest before it, else on its area, which leans
 * on the area before it, else on its world. CanStart joins these rules with conditions and paid
 * openings.
 */
#include "server/quests/Progress.h"

#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "server/players/Belongings.h"

namespace server
{
namespace progress
{

enum OpenType
{
    TimeAndCount = 1,
    Time,
    Count,
};

// PlayerType is deduced with or without const, so that one switch serves both ClearCount, which
// only reads, and ClearsOf, which hands out a map to write.
template <class PlayerType>
auto& Clears(PlayerType& player, QuestKind kind)
{
    switch (kind)
    {
    case QuestKind::Event: return player.EventClears;
    case QuestKind::Dungeon: return player.DungeonClears;
    case QuestKind::Raid: return player.RaidClears;
    case QuestKind::Ranking: return player.RankingClears;
    case QuestKind::DefenceRaid: return player.DefenceRaidClears;
    case QuestKind::Arena: return player.ArenaClears;
    // The story and any kind not named above count in the same map, so their quest ids share one
    // set of keys.
    default: return player.StoryClears;
    }
}

template <class Row, class Test>
std::vector<int> IdsWhere(const MasterRows<Row>& rows, Test matches)
{
    return records::Map(RowsWhere(rows, matches), &Row::id);
}

} // namespace progress

QUEST_CATEGORY CategoryOf(const MasterDataQuestEventQuestRow& quest)
{
    return Found(Master().QuestEventWorldData().GetData(quest.world_id), "The quest has no world.").QuestType();
}

std::map<int, int>& ClearsOf(Player& player, QuestKind kind)
{
    return progress::Clears(player, kind);
}

bool LimitsTime(const MasterDataEventTimeConditionRow& opening)
{
    // Tests for the one type without the limit. Type 2 thus limits time alone, type 3 plays alone,
    // and type 1 or a value outside the enum limits both.
    return opening.open_type != progress::Count;
}

bool LimitsPlays(const MasterDataEventTimeConditionRow& opening)
{
    return opening.open_type != progress::Time;
}

int Progress::ClearCount(QuestKind kind, int questId) const
{
    const auto& clears = progress::Clears(_Player, kind);
    // A lookup with find adds no zero entry, which the const player would not allow anyway.
    const auto found = clears.find(questId);
    return found == clears.end() ? 0 : found->second;
}

std::vector<int> Progress::ListedQuestIds(QuestKind kind) const
{
    const auto isListed = [this](const auto& quest) { return IsListed(quest); };
    switch (kind)
    {
    case QuestKind::Story: return progress::IdsWhere(Master().QuestQuest(), isListed);
    case QuestKind::Event: return progress::IdsWhere(Master().QuestEventQuest(), isListed);
    case QuestKind::Dungeon: return progress::IdsWhere(Master().DungeonQuest(), isListed);
    // Tutorials, raids and ranking events open nothing by being cleared.
    default: break;
    }
    // PayOut subtracts the list before a clear from the one after it, so an empty list reports
    // nothing as newly opened.
    return {};
}

bool Progress::CanStart(QuestKind kind, int questId) const
{
    if (kind == QuestKind::Story)
    {
        const auto quest = Master().QuestQuestData().GetData(questId, true);
        return quest && IsListed(*quest);
    }
    if (kind == QuestKind::Dungeon)
    {
        const auto floor = Master().DungeonQuestData().GetData(questId, true);
        return floor && IsListed(*floor) && MeetsConditions(*floor);
    }
    // Every remaining kind is looked up among the event quests. The row is tested first because
    // the other checks dereference it; an unknown id gives false.
    const auto quest = Master().QuestEventQuestData().GetData(questId, true);
    return quest && IsListed(*quest) && IsWithinReach(*quest) && MeetsConditions(*quest) && IsOpened(questId);
}

bool Progress::IsWorldOpen(const MasterDataQuestWorldRow& world) const
{
    return world.pre_world_id == 0 || IsStoryWorldClear(world.pre_world_id);
}

std::vector<int> Progress::OpenStoryWorldIds() const
{
    return progress::IdsWhere(Master().QuestWorld(), [this](const auto& world) { return IsWorldOpen(world); });
}

bool Progress::IsStoryWorldClear(int worldId) const
{
    return std::ranges::any_of(Master().QuestQuest(), [&](const auto& quest) {
        // One cleared quest that carries the flag, in whichever of the world's areas, is enough.
        // The area is looked up last, for flagged and cleared quests only.
        return quest->is_world_clear && ClearCount(QuestKind::Story, quest->id) > 0 &&
               Master().QuestAreaData().GetData(quest->area_id)->world_id == worldId;
    });
}

bool Progress::IsAreaOpen(const MasterDataQuestAreaRow& area) const
{
    // An area with a predecessor is judged by that alone. Only one that starts a chain, with
    // pre_area_id 0, asks whether its world is open.
    return area.pre_area_id != 0 ? IsAreaClear(area.pre_area_id)
                                 : IsWorldOpen(*Master().QuestWorldData().GetData(area.world_id));
}

bool Progress::IsAreaClear(int areaId) const
{
    // Quests of other areas pass the test, so an area without quests counts as clear and lets the
    // next one open.
    return std::ranges::all_of(Master().QuestQuest(), [&](const auto& quest) {
        return quest->area_id != areaId || ClearCount(QuestKind::Story, quest->id) > 0;
    });
}

bool Progress::IsListed(const MasterDataQuestQuestRow& quest) const
{
    return quest.pre_quest_id != 0 ? ClearCount(QuestKind::Story, quest.pre_quest_id) > 0
                                   : IsAreaOpen(*Master().QuestAreaData().GetData(quest.area_id));
}

bool Progress::IsListed(const MasterDataQuestEventQuestRow& quest) const
{
    return CategoryOf(quest) != QUEST_CATEGORY::DUNGEON_OLD || quest.pre_quest_id == 0 ||
           ClearCount(QuestKind::Event, quest.pre_quest_id) > 0;
}

bool Progress::IsListed(const MasterDataDungeonRow& floor) const
{
    return floor.pre_quest_id == 0 || ClearCount(QuestKind::Dungeon, floor.pre_quest_id) > 0;
}

bool Progress::IsEventWorldClear(int worldId) const
{
    // Unlike a story world, an event world needs every one of its quests cleared. A world without
    // quests counts as clear.
    return std::ranges::all_of(Master().QuestEventQuest(), [&](const auto& quest) {
        return quest->world_id != worldId || ClearCount(QuestKind::Event, quest->id) > 0;
    });
}

bool Progress::IsWithinReach(const MasterDataQuestEventQuestRow& quest) const
{
    // Differs from IsListed in asking PassedFloors instead of the clear count. A floor cleared
    // three times but no longer among the passed ones keeps the next floor listed, yet out of
    // reach.
    return CategoryOf(quest) != QUEST_CATEGORY::DUNGEON_OLD || quest.pre_quest_id == 0 ||
           records::Contains(_Player.PassedFloors, quest.pre_quest_id);
}

bool Progress::Holds(const MasterMaterial& material) const
{
    return Holding(_Player, material.MaterialType(), material.material_id) >= material.count;
}

bool Progress::MeetsConditions(const MasterDataQuestEventQuestRow& quest) const
{
    const int storyWorldId = Master().QuestEventWorldData().GetData(quest.world_id)->condition_world_world_id;
    if (storyWorldId != 0 && !IsStoryWorldClear(storyWorldId))
        return false;
    // A quest may have several condition rows and must meet them all; with none it passes. Each
    // row asks for a story quest, a rank and a material together.
    return std::ranges::all_of(Master().EventQuestCondition(), [&](const auto& condition) {
        if (condition->event_quest_id != quest.id)
            return true;
        const bool isStoryDone =
            condition->normal_quest_id == 0 || ClearCount(QuestKind::Story, condition->normal_quest_id) > 0;
        return isStoryDone && _Player.Account.rank >= condition->rank && Holds(*condition);
    });
}

bool Progress::MeetsConditions(const MasterDataDungeonRow& floor) const
{
    if (_Player.Account.rank < Master().DungeonWorldData().GetData(floor.world_id)->release_rank)
        return false;
    return std::ranges::all_of(Master().DungeonQuestCondition(), [&](const auto& condition) {
        // In this table event_quest_id is matched against the id of a dungeon floor. These rows
        // come on top of the world's release rank, which holds for all of its floors.
        return condition->event_quest_id != floor.id || (_Player.Account.rank >= condition->rank && Holds(*condition));
    });
}

bool Progress::IsOpened(int eventQuestId) const
{
    const auto condition = Master().EventTimeConditionData().GetData(eventQuestId, true);
    const QuestOpening opening = OpeningOf(eventQuestId);
    // With both limits, whichever runs out first closes the quest. The closing second itself is
    // already closed: with closes_at 1000 the quest is open at 999 and shut at 1000.
    return !condition || ((!LimitsTime(*condition) || opening.closes_at > _Now) &&
                          (!LimitsPlays(*condition) || opening.remain_count > 0));
}

QuestOpening Progress::OpeningOf(int eventQuestId) const
{
    const auto found = _Player.Openings.find(eventQuestId);
    return found == _Player.Openings.end() ? QuestOpening() : found->second;
}

} // namespace server
