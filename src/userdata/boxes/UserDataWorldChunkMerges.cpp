/*
 * Merges the server's list answers into the tree of worlds, areas and quests, one UpdateData for
 * each kind of answer. World lists rebuild WorldIds and add or refresh entries in Worlds; area and
 * quest answers then fill worlds that are already there and are dropped with a warning, or without
 * effect, when the world is unknown. Categories without areas put their quests in a placeholder
 * area through SetQuests. The story, old dungeon and dungeon answers also correct the last visited
 * world or floor in PersistGame, so that it points at something still listed where there is such a
 * choice.
 */
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/records/DefenceRaidRecords.h"
#include "net/api/records/QuestListRecords.h"
#include "net/api/records/RaidRecords.h"
#include "net/api/records/RankingRecords.h"
#include "net/api/records/RecordLists.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistGame.h"

namespace user_data_world_chunk_merges
{

using Quests = std::vector<Shared<UserDataQuest>>;

const MasterDataTables& Tables()
{
    return MasterDataTables::Current();
}

Quests ById(Quests quests)
{
    return records::Sorted(std::move(quests), &UserDataQuest::quest_id);
}

// What event quests and dungeon floors have in common.
template <class Listed>
UserDataQuest QuestWithConditions(const Listed& listed)
{
    // Fields not named here keep their defaults; the event merge fills in the remaining count and
    // seconds afterwards.
    return {
        .clear_count = listed.clear_count,
        .quest_id = listed.quest_id,
        .can_go = listed.can_go,
        .can_go_in_condition = listed.can_go_in_condition,
        .is_bonus_stage = listed.is_bonus_stage,
        .is_open_in_open_condition = listed.is_open_in_open_condition,
    };
}

// The area's first quest, then each quest that follows the one before it. A quest that is taken leaves the candidates,
// so a chain that links back on itself ends.
Quests ChainOf(const std::vector<api::StoryQuest>& listed, int areaId)
{
    auto candidates = records::Where(listed, &api::StoryQuest::area_id, areaId);
    // Quests without a table row must go before the search, since comesNext reads the row without
    // checking it for null.
    std::erase_if(candidates, [](const auto& quest) { return !Tables().QuestQuestData().GetData(quest.quest_id); });

    Quests chain;
    const auto comesNext = [&](const api::StoryQuest& quest) {
        const auto row = Tables().QuestQuestData().GetData(quest.quest_id);
        // An empty chain takes a quest that is marked as top or has no predecessor; after that
        // only the predecessor counts. With 11 as top, 12 after 11 and 13 after 12, the chain is
        // 11, 12, 13 in whatever order they were listed. If 12 is not listed, the chain ends at 11
        // and 13 is left out.
        return chain.empty() ? row->is_top || row->pre_quest_id == 0 : row->pre_quest_id == chain.back()->quest_id;
    };
    for (auto next = std::ranges::find_if(candidates, comesNext); next != candidates.end();
         next = std::ranges::find_if(candidates, comesNext))
    {
        chain.push_back(
            New<UserDataQuest>(UserDataQuest{.clear_count = next->clear_count, .quest_id = next->quest_id}));
        // The erase invalidates `next`, so it comes after the quest has been copied, and the loop
        // step searches again from the beginning.
        candidates.erase(next);
    }
    return chain;
}

int LatestNormalWorld(const std::vector<int>& worldIds)
{
    // Stays 0 when the list holds no world of normal level.
    int latest = 0;
    for (const int id : worldIds)
    {
        if (const auto row = Tables().QuestWorldData().GetData(id); row && row->Cource() == QUEST_LEVEL::NORMAL)
            latest = std::max(latest, id);
    }
    return latest;
}

int DeepestOpenFloor(const Quests& floors)
{
    // The highest quest id counts as the deepest. With floors 5, 6 and 7 of which 7 is not open,
    // the result is 6; with none open it is 0.
    int deepest = 0;
    for (const auto& floor : records::Where(floors, &UserDataQuest::can_go_in_condition, true))
        deepest = std::max(deepest, floor->quest_id);
    return deepest;
}

// The open floor that lies lowest on the map, and of those the leftmost.
int FirstOpenFloorOnMap(const Quests& floors)
{
    Shared<MasterDataDungeonRow> first;
    for (const auto& floor : records::Where(floors, &UserDataQuest::can_go_in_condition, true))
    {
        const auto row = Tables().GetDungeonDataByQuestId(floor->quest_id);
        // The pair compares point_y first and point_x only on a tie: a floor at y 1, x 5 comes
        // before one at y 2, x 0, but after one at y 1, x 3. Of two floors at the same point the
        // earlier in the list stays.
        if (row && (!first || std::pair(row->point_y, row->point_x) < std::pair(first->point_y, first->point_x)))
            first = row;
    }
    // 0 when no floor is open or no open floor has a row.
    return first ? first->id : 0;
}

} // namespace user_data_world_chunk_merges

namespace merges = user_data_world_chunk_merges;

template <class World, class Table, class Fill>
void UserDataWorldChunk::MergeWorlds(const std::vector<World>& listed, const Table& table, Fill fill)
{
    // Only the ids start afresh. Worlds is left alone, so a world missing from this list keeps its
    // data, and a known one keeps its areas and each field that `fill` does not set.
    WorldIds.clear();
    for (const World& entry : listed)
    {
        // No menu could show a world that the tables do not name.
        if (!table.GetData(entry.id))
            continue;
        WorldIds.push_back(entry.id);
        fill(FindOrAddWorld(entry.id), entry);
    }

    // A world kept from earlier lists may have no row in the table at hand; it then sorts as 0.
    const auto viewOrder = [&](int worldId) {
        const auto row = table.GetData(worldId);
        return row ? row->view_order : 0;
    };
    // Both lists are sorted by the same key, so they show worlds in the same sequence. The sort is
    // stable, so worlds with equal view_order stay in the order they had.
    std::ranges::stable_sort(WorldIds, {}, viewOrder);
    std::ranges::stable_sort(Worlds, {}, [&](const auto& world) { return viewOrder(world->Id); });
}

UserDataWorld& UserDataWorldChunk::FindOrAddWorld(int worldId)
{
    // The reference is to the world object that Worlds shares, not to a slot in the vector, so it
    // stays valid when Worlds grows or is sorted.
    if (const auto world = GetWorld(worldId))
        return *world;
    return *Worlds.emplace_back(New<UserDataWorld>(UserDataWorld{.Id = worldId}));
}

// Area and quest answers look worlds up through this rather than FindOrAddWorld, so they cannot
// create a world that no world list has named.
Shared<UserDataWorld> UserDataWorldChunk::GetWorldToMerge(int worldId) const
{
    const auto world = GetWorld(worldId);
    if (!world)
        Log::Warning("World {} is not exist", worldId);
    return world;
}

bool UserDataWorldChunk::SetQuests(int worldId, std::vector<Shared<UserDataQuest>> quests)
{
    const auto world = GetWorldToMerge(worldId);
    if (!world)
        return false;
    // The whole area list is replaced, so quests and clear flags from an earlier answer go with
    // it.
    world->Areas = {UserDataArea::DummyArea()};
    world->Areas.front()->Quests = std::move(quests);
    return true;
}

void UserDataWorldChunk::UpdateData(const api::StoryWorldListReply& reply)
{
    WorldIds = reply.world_ids;
    // The story list does not go through MergeWorlds: ids without a row are dropped too, but the
    // rest keep the server's order, and worlds have nothing to fill in beyond their id.
    std::erase_if(WorldIds, [](int id) { return !merges::Tables().QuestWorldData().GetData(id); });
    for (const int id : WorldIds)
        FindOrAddWorld(id);

    // A reference into the saved data, so the assignment below changes the value that Flush then
    // handles.
    int& lastWorldId = PersistGame::info.Data().LastStoryWorldId;
    // The remembered world stays as long as it is on offer. Otherwise the highest id of normal
    // level replaces it: from 1, 2 and 3, where 3 is of another level, it becomes 2.
    if (!IsWorldAvailable(lastWorldId))
        lastWorldId = merges::LatestNormalWorld(WorldIds);
    PersistGame::info.Flush();
}

void UserDataWorldChunk::UpdateData(const api::StoryAreas& group)
{
    // The world is known only through the first area, so an empty group cannot say which world it
    // means.
    if (group.areas.empty())
        return;
    // The new areas start without quests, even if the old ones had some. Until the quest answer
    // arrives, IsClear for a quest goes by the area's is_clear set here.
    if (const auto world = GetWorldToMerge(group.areas.front().world_id))
        world->Areas = records::MapShared(
            group.areas, [](const auto& area) { return UserDataArea{.Id = area.area_id, .is_clear = area.is_clear}; });
}

void UserDataWorldChunk::UpdateData(const api::StoryQuestListReply& reply, const std::vector<int>& areaIds)
{
    // The match is by area id across all worlds. An area named in areaIds gets a new chain, which
    // is empty if the reply has no quests for it; other areas keep what they have.
    for (const auto& world : Worlds)
    {
        for (const auto& area : world->Areas)
        {
            if (records::Contains(areaIds, area->Id))
                area->Quests = merges::ChainOf(reply.quests, area->Id);
        }
    }
}

void UserDataWorldChunk::UpdateData(const api::EventWorldGroup& group)
{
    MergeWorlds(group.worlds, merges::Tables().QuestEventWorldData(),
                [](UserDataWorld& world, const auto& listed) { world.ClosedAt = listed.ClosedAt(); });
}

void UserDataWorldChunk::UpdateData(const api::EventAreaGroup& group)
{
    if (const auto world = GetWorldToMerge(group.world_id))
    {
        // The areas come in empty and replace the old ones, so the quests of each must be merged
        // after this.
        world->Areas = records::MapShared(group.area_ids, [](int id) { return UserDataArea{.Id = id}; });
        std::ranges::stable_sort(world->Areas, {}, &UserDataArea::Id);
    }
}

void UserDataWorldChunk::UpdateData(const api::EventQuestGroup& group)
{
    const auto world = GetWorldToMerge(group.world_id);
    if (!world)
        return;

    const auto quests = merges::ById(records::MapShared(group.quests, [](const auto& listed) {
        UserDataQuest quest = merges::QuestWithConditions(listed);
        quest.remain_count = listed.remain_count;
        quest.remain_seconds = listed.remain_seconds;
        return quest;
    }));
    // A world that never received areas gets the placeholder. Otherwise the quests go to the area
    // with the given id, and if the world has no such area its tree stays as it is.
    if (world->Areas.empty())
        SetQuests(group.world_id, quests);
    else if (const auto area = records::Find(world->Areas, &UserDataArea::Id, group.area_id))
        area->Quests = quests;

    if (static_cast<QUEST_CATEGORY>(group.quest_type) != QUEST_CATEGORY::DUNGEON_OLD)
        return;
    int& lastQuestId = PersistGame::info.Data().LastOldDungeonQuestId;
    // The remembered floor stays while it is listed, even if it is not open; only a floor that is
    // gone gives way to the deepest open one.
    if (!records::Find(quests, &UserDataQuest::quest_id, lastQuestId))
        lastQuestId = merges::DeepestOpenFloor(quests);
}

void UserDataWorldChunk::UpdateData(const api::DungeonWorldListReply& reply)
{
    MergeWorlds(reply.worlds, merges::Tables().DungeonWorldData(),
                [](UserDataWorld& world, const auto& listed) { world.ClosedAt = listed.ClosedAt(); });
}

void UserDataWorldChunk::UpdateData(const api::DungeonQuestGroup& group)
{
    const auto floors = records::MapShared(group.quests, merges::QuestWithConditions<api::DungeonQuest>);
    // For an unknown world the remembered floor must stay untouched, so this leaves before looking
    // at it. The sorted list and `floors` are separate, which does not matter below, where map
    // position decides and not order.
    if (!SetQuests(group.world_id, merges::ById(floors)))
        return;
    int& lastQuestId = PersistGame::info.Data().LastDungeonQuestId;
    if (!records::Find(floors, &UserDataQuest::quest_id, lastQuestId))
        lastQuestId = merges::FirstOpenFloorOnMap(floors);
}

void UserDataWorldChunk::UpdateData(const api::RaidWorldListReply& reply, engine::DateTime now)
{
    MergeWorlds(reply.worlds, merges::Tables().RaidWorldData(),
                [now](UserDataWorld& world, const api::RaidWorld& listed) {
                    const api::RaidPlayer& standing = listed.raid_player;
                    world.ClosedAt = listed.RaidQuestClosedAt();
                    world.RewardClosedAt = listed.RaidRewardClosedAt();
                    world.raid_event_id = standing.raid_id;
                    world.now_event_stamina = standing.raid_stamina;
                    world.total_point = standing.total_point;
                    world.point = standing.point;
                    world.event_fever_point = standing.raid_fever_point;
                    // The remaining seconds become a fixed moment: 90 seconds at 12:00:00 give
                    // 12:01:30. Zero seconds give the earliest possible time, which compares as
                    // long past.
                    world.EventFeverClosedAt = standing.remain_seconds != 0 ? now.AddSeconds(standing.remain_seconds)
                                                                            : engine::DateTime::MinValue();
                    world.EventStaminaUpdatedAt = standing.RaidStaminaUpdatedAt();
                    world.event_stamina_remain_time = standing.raid_stamina_remain_time;
                    // Goes with the wait set just above: EventStaminaRemainAt subtracts the time
                    // since this moment, so one must not be updated without the other.
                    world.EventStaminaRemainFrom = now;
                    world.is_reward_open = standing.is_reward_open;
                    world.event_fever_count = standing.raid_fever_count;
                });
}

void UserDataWorldChunk::UpdateData(const api::RaidQuest& group)
{
    // These quests bring no clear count, so it stays 0 and is_clear() is false for each of them.
    SetQuests(group.world_id, merges::ById(records::MapShared(group.quests, [](const auto& listed) {
                  return UserDataQuest{.quest_id = listed.id, .bonus_order = listed.bonus_order_id};
              })));
}

void UserDataWorldChunk::UpdateData(const api::RankingWorldListReply& reply, engine::DateTime now)
{
    // `now` serves only the stamina wait here. The list sets no total_point, EventFeverClosedAt or
    // RewardClosedAt, so those keep their earlier or default values.
    MergeWorlds(reply.worlds, merges::Tables().RankingWorldData(),
                [now](UserDataWorld& world, const api::RankingWorld& listed) {
                    world.ClosedAt = listed.VsRaidEventClosedAt();
                    world.is_ranking = listed.is_ranking;
                    world.next_league = listed.NextLeague();
                    world.StartAt = listed.VsRaidStartAt();
                    world.rank = listed.rank;
                    // Both ranking counts are stored as they came, without a conversion to a
                    // moment in time.
                    world.remain_seconds_ranking_start = listed.remain_seconds_ranking_start;
                    world.remain_seconds_ranking_closed = listed.remain_seconds_ranking_closed;
                    world.QuestClosedAt = listed.VsRaidQuestClosedAt();

                    const api::RankingStanding& standing = listed.vsraid_player;
                    world.raid_event_id = standing.vsraid_id;
                    world.now_event_stamina = standing.vsraid_stamina;
                    world.point = standing.point;
                    world.event_fever_point = standing.vsraid_fever_point;
                    world.event_fever_count = standing.vsraid_fever_count;
                    world.EventStaminaUpdatedAt = standing.VsRaidStaminaUpdatedAt();
                    world.event_stamina_remain_time = standing.vsraid_stamina_remain_time;
                    world.EventStaminaRemainFrom = now;
                    world.is_reward_open = standing.is_reward_open;

                    const api::RankingPlayerDaily& daily = listed.vsraid_player_daily;
                    world.league = daily.League();
                    world.group = daily.group;
                    world.is_received_ranking_reward = daily.is_received_ranking_reward;
                    world.daily_point = daily.daily_point;
                });
}

void UserDataWorldChunk::UpdateData(const api::RankingQuest& group)
{
    SetQuests(group.world_id, merges::ById(records::MapShared(group.quests, [](const auto& listed) {
                  return UserDataQuest{.quest_id = listed.id, .bonus_order_ids = listed.bonus_order_ids};
              })));
}

void UserDataWorldChunk::UpdateData(const api::DefenceRaidWorldListReply& reply, engine::DateTime now)
{
    MergeWorlds(reply.worlds, merges::Tables().DefenceRaidWorldData(),
                [now](UserDataWorld& world, const api::DefenceRaidWorld& listed) {
                    const api::DefenceRaidPlayer& standing = listed.defence_raid_player;
                    world.ClosedAt = listed.ClosedAt();
                    world.RewardClosedAt = listed.RewardClosedAt();
                    // In this category total_point carries the world's total_beat_count, while the
                    // player's own points go to `point`.
                    world.total_point = listed.total_beat_count;
                    world.defence_raid_level = listed.defence_raid_level;
                    world.raid_event_id = standing.defence_raid_id;
                    world.now_event_stamina = standing.defence_raid_stamina;
                    world.event_stamina_remain_time = standing.defence_raid_stamina_remain_time;
                    world.EventStaminaRemainFrom = now;
                    world.point = standing.now_point;
                    world.is_reward_open = standing.is_reward_open;
                });
}

void UserDataWorldChunk::UpdateData(const api::DefenceRaidQuestListReply& reply, int worldId)
{
    // The reply does not name its world, so the caller passes it. Quests keep the reply's order,
    // unlike those of the other categories, which are sorted by id or chained.
    SetQuests(worldId, records::MapShared(reply.quest_ids, [](int id) { return UserDataQuest{.quest_id = id}; }));
}
