#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/requests/QuestListRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/boxes/UserDataQuestTop.h"
#include "userdata/boxes/UserDataWorldChunk.h"

namespace user_data_system_quests
{

constexpr int ManualControlWorldId = 2;
constexpr int ManualControlAreaId = 8;

// Raid and ranking trees are filled by their own lists, and later categories have no tree of this kind.
bool IsListedAsEvent(QUEST_CATEGORY category)
{
    return category >= QUEST_CATEGORY::STORY && category <= QUEST_CATEGORY::DUNGEON &&
           category != QUEST_CATEGORY::RAID && category != QUEST_CATEGORY::RANKING;
}

} // namespace user_data_system_quests

Shared<UserDataWorldChunk> UserDataSystem::_GetWorldChunkData(QUEST_CATEGORY category) const
{
    const auto* tree = Cache::WorldChunkOf(_Cache, category);
    return tree ? *tree : nullptr;
}

bool UserDataSystem::GetProgressManualControl() const
{
    using namespace user_data_system_quests;
    return cache::Read(GetStoryWorldChunkData()).IsClear(ManualControlWorldId, ManualControlAreaId);
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateQuestTop()
{
    return Request<PacketObjectQuestTop>({}, cache::Into(_Cache._QuestTopData));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateStoryWorldList()
{
    return Request<PacketObjectQuestWorldList>({}, [this](const auto& reply) {
        auto& story = cache::Fill(_Cache._StoryWorldChunkData);
        story.UpdateData(reply);
        story.SetWorldClear(reply.clear_world_ids);
        RequestUpdateStoryAreaList(reply.world_ids);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateStoryAreaList(const Ids& worldIds)
{
    return Request<PacketObjectQuestAreaList>({worldIds}, [this](const auto& reply) {
        for (const auto& group : reply.area_list)
            cache::Fill(_Cache._StoryWorldChunkData).UpdateData(group);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateStoryQuestList(const Ids& areaIds)
{
    return Request<PacketObjectQuestList>({areaIds}, [this, areaIds](const auto& reply) {
        cache::Fill(_Cache._StoryWorldChunkData).UpdateData(reply, areaIds);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateEventWorldList(int questType)
{
    return Request<PacketObjectEventquestWorldList>({questType}, [this](const auto& reply) {
        Ids worldIds;
        for (const auto& group : reply.worlds)
        {
            const auto category = static_cast<QUEST_CATEGORY>(group.quest_type);
            if (category == QUEST_CATEGORY::RAID || category == QUEST_CATEGORY::RANKING)
                continue;
            if (user_data_system_quests::IsListedAsEvent(category))
            {
                auto& tree = cache::Fill(*Cache::WorldChunkOf(_Cache, category));
                tree.UpdateData(group);
                tree.SetWorldClear(reply.clear_world_ids);
            }
            for (const auto& world : group.worlds)
                worldIds.push_back(world.id);
        }
        RequestUpdateEventAreaList(worldIds);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateEventAreaList(const Ids& worldIds)
{
    return Request<PacketObjectEventquestAreaList>({worldIds}, [this](const auto& reply) {
        for (const auto& group : reply.areas)
        {
            if (const auto tree = _GetWorldChunkData(static_cast<QUEST_CATEGORY>(group.quest_type)))
                tree->UpdateData(group);
        }
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateEventQuestList(const Ids& worldIds, ErrorCallback onError)
{
    const auto merge = [this](const api::EventQuestListReply& reply) {
        for (const auto& group : reply.event_quests)
        {
            if (const auto tree = _GetWorldChunkData(static_cast<QUEST_CATEGORY>(group.quest_type)))
                tree->UpdateData(group);
        }
    };
    return Request<PacketObjectEventquestList>({worldIds}, merge, std::move(onError));
}

UserDataSystem::Outcome UserDataSystem::RequestEventquestOpenQuest(int questId, bool isCoin)
{
    // A refusal means that the menu went by stale data, so the same things are refreshed either way.
    const auto refresh = [this, questId](bool isError) {
        cache::Fill(_Cache._OpenQuestData) = {questId, isError};
        RequestUpdateUserData();
        if (const auto quest = MasterDataTables::Current().QuestEventQuestData().GetData(questId))
            RequestUpdateEventQuestList({quest->world_id});
    };
    return Request<PacketObjectEventquestOpenQuest>(
        {questId, isCoin}, [refresh](const auto&) { refresh(false); }, [refresh](const auto&) { refresh(true); });
}

UserDataSystem::Outcome UserDataSystem::RequestEventquestLoseQuest(int questId)
{
    return Request<PacketObjectEventquestLoseQuest>({questId});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateDungeonWorldList()
{
    return Request<PacketObjectDungeonWorldList>({}, [this](const auto& reply) {
        cache::Fill(_Cache._DungeonWorldChunkData).UpdateData(reply);
        RequestUpdateDungeonList(records::Map(reply.worlds, &PacketObjectDataEventWorld::id));
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateDungeonList(const Ids& worldIds)
{
    return Request<PacketObjectDungeonList>({worldIds}, [this](const auto& reply) {
        auto& tree = cache::Fill(_Cache._DungeonWorldChunkData);
        for (const auto& group : reply.event_quests)
            tree.UpdateData(group);
        tree.CleanInvalidWorlds();
    });
}

UserDataSystem::Outcome UserDataSystem::RequestDungeonLoseQuest(int questId)
{
    return Request<PacketObjectDungeonLoseQuest>({questId});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateLargeScaleEventOpenList()
{
    return Request<PacketObjectLargeScaleEventOpenList>({}, cache::Into(_Cache._LargeScaleEventOpenListData));
}

UserDataSystem::Outcome UserDataSystem::RequestPacketObjectQuestDungeonStaminaRecovery()
{
    return Request<PacketObjectQuestDungeonStaminaRecovery>({},
                                                            [this](const auto&) { RequestUpdatePlayerRealTimeInfo(); });
}

UserDataSystem::Outcome UserDataSystem::RequestPacketObjectDungeonStaminaRecovery()
{
    return Request<PacketObjectDungeonStaminaRecovery>({}, [this](const auto&) { RequestUpdatePlayerRealTimeInfo(); });
}
