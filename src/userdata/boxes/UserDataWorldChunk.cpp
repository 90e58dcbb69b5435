/*
 * Answers questions about the tree of worlds, areas and quests, adds up its clears and prunes its
 * empty branches. Lookups start from GetWorld and go down by id, giving null or false as soon as a
 * step finds nothing. WorldIds tells what is on offer now, while Worlds holds the content and may
 * hold more, so a world can be found here and still not be available.
 */
#include "userdata/boxes/UserDataWorldChunk.h"

#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/records/RecordLists.h"

#include <algorithm>

int UserDataArea::ClearCountSum() const
{
    int sum = 0;
    for (const auto& quest : Quests)
        sum += quest->clear_count;
    return sum;
}

int UserDataWorld::ClearCountSum() const
{
    int sum = 0;
    for (const auto& area : Areas)
        sum += area->ClearCountSum();
    return sum;
}

std::vector<Shared<UserDataQuest>> UserDataWorld::GetAllQuests() const
{
    std::vector<Shared<UserDataQuest>> quests;
    for (const auto& area : Areas)
        quests.insert(quests.end(), area->Quests.begin(), area->Quests.end());
    return quests;
}

int UserDataWorld::EventStaminaRemainAt(engine::DateTime now) const
{
    // A world filled by hand, with no list behind it, gives its wait as it stands.
    if (EventStaminaRemainFrom == engine::DateTime())
        return event_stamina_remain_time;
    // A `now` earlier than the list counts as no time passed, so the wait never grows beyond what
    // the list gave. A wait of 90 is 60 after 30 seconds and -10 after 100.
    const int64_t elapsed = static_cast<int64_t>((now - EventStaminaRemainFrom).TotalSeconds());
    return static_cast<int>(event_stamina_remain_time - std::max<int64_t>(elapsed, 0));
}

void UserDataWorldChunk::SetWorldClear(const std::vector<int>& clearWorldIds)
{
    // The flag is only ever switched on here: a cleared world that is not in the list stays
    // cleared.
    for (const auto& world : Worlds)
        world->is_clear |= records::Contains(clearWorldIds, world->Id);
}

void UserDataWorldChunk::CleanInvalidWorlds()
{
    for (const auto& world : Worlds)
    {
        // Areas go first, because losing them is what can leave a world empty. Its id is dropped
        // in the same pass, but the world itself must wait until the loop over Worlds is done, as
        // erasing there would upset the iteration.
        std::erase_if(world->Areas, [](const auto& area) { return area->Quests.empty(); });
        if (world->Areas.empty())
            std::erase(WorldIds, world->Id);
    }
    std::erase_if(Worlds, [](const auto& world) { return world->Areas.empty(); });
}

bool UserDataWorldChunk::IsWorldAvailable(int worldId) const
{
    return records::Contains(WorldIds, worldId);
}

Shared<UserDataWorld> UserDataWorldChunk::GetWorld(int worldId) const
{
    return records::Find(Worlds, &UserDataWorld::Id, worldId);
}

std::vector<Shared<UserDataWorld>> UserDataWorldChunk::GetWorldByDifficulty(int cource) const
{
    const auto isOfCourse = [cource](const auto& world) {
        const auto row = MasterDataTables::Current().QuestWorldData().GetData(world->Id);
        return row && row->cource == cource;
    };
    return records::Where(Worlds, isOfCourse, true);
}

Shared<UserDataArea> UserDataWorldChunk::GetArea(int worldId, int areaId) const
{
    const auto world = GetWorld(worldId);
    if (!world || world->Areas.empty())
        return nullptr;
    return areaId == 0 ? world->Areas.front() : records::Find(world->Areas, &UserDataArea::Id, areaId);
}

Shared<UserDataQuest> UserDataWorldChunk::GetQuest(int worldId, int areaId, int questId) const
{
    const auto world = GetWorld(worldId);
    if (!world)
        return nullptr;
    for (const auto& area : world->Areas)
    {
        // The placeholder area has id 0 and is searched whatever area was asked for, so quests of
        // a world without areas are found under any areaId.
        if (area->Id != areaId && area->Id != 0)
            continue;
        if (const auto quest = records::Find(area->Quests, &UserDataQuest::quest_id, questId))
            return quest;
    }
    Log::Warning(" Quest ID:{} is not found.", questId);
    return nullptr;
}

bool UserDataWorldChunk::IsClear(int worldId) const
{
    const auto world = GetWorld(worldId);
    return world && world->is_clear;
}

bool UserDataWorldChunk::IsClear(int worldId, int areaId) const
{
    const auto area = GetArea(worldId, areaId);
    return area && area->is_clear;
}

bool UserDataWorldChunk::IsClear(int worldId, int areaId, int questId) const
{
    // A story area's quests are fetched only when the map shows it; until then its own flag speaks for them.
    const auto area = GetArea(worldId, areaId);
    if (area && area->Quests.empty())
        return area->is_clear;
    // From here the area no longer matters: the quest is sought in the whole world, so it counts
    // even if it lies in another area than areaId.
    const auto world = GetWorld(worldId);
    const auto quest = world ? records::Find(world->GetAllQuests(), &UserDataQuest::quest_id, questId) : nullptr;
    return quest && quest->is_clear();
}

int UserDataWorldChunk::ClearCountSum() const
{
    int sum = 0;
    for (const auto& world : Worlds)
        sum += world->ClearCountSum();
    return sum;
}
