/*
 * Declares the requests behind the quest menus: story, event and dungeon quests, from the worlds
 * down to the single quests. The levels are linked by ids, so the answer of one list supplies what
 * the next one sends; the story goes from worlds to areas to quests, while the event and dungeon
 * quest lists are asked for by world ids. Beside the lists stand requests that open a quest,
 * report a lost one or recover stamina.
 */
#pragma once

#include "net/api/ApiRequest.h"
#include "net/api/records/QuestListRecords.h"

class PacketObjectQuestTop : public ApiRequest<"/api/quest_top/list", api::Empty, api::QuestTopReply>
{
};

class PacketObjectQuestWorldList : public ApiRequest<"/api/quest/world_list", api::Empty, api::StoryWorldListReply>
{
};

class PacketObjectQuestAreaList : public ApiRequest<"/api/quest/area_list", api::WorldIds, api::StoryAreaListReply>
{
};

class PacketObjectQuestList : public ApiRequest<"/api/quest/list", api::AreaIds, api::StoryQuestListReply>
{
};

class PacketObjectEventquestWorldList
    : public ApiRequest<"/api/eventquest/world_list", api::EventWorldListSend, api::EventWorldListReply>
{
protected:
    // An event's world without its end would count as closed long ago: its banner would show no time left and the
    // quest menu would not open it.
    bool _ParseFromJson(const engine::Json& json) override
    {
        // The path goes through two arrays: each outer entry holds worlds of its own, and the end
        // is required on those inner ones. An end on the outer entry alone would not satisfy it.
        return ApiRequest::_ParseFromJson(json) && HasMembers(json, {"worlds[].worlds[].closed_at"});
    }
};

class PacketObjectEventquestAreaList
    : public ApiRequest<"/api/eventquest/area_list", api::WorldIds, api::EventAreaListReply>
{
};

class PacketObjectEventquestList : public ApiRequest<"/api/eventquest/list", api::WorldIds, api::EventQuestListReply,
                                                     packet::Auth | packet::ProcessError>
{
};

class PacketObjectEventquestOpenQuest
    : public ApiRequest<"/api/eventquest/open_quest", api::OpenQuestSend, api::OpenQuestReply,
                        packet::Auth | packet::Transaction | packet::ProcessError>
{
};

// Sends and receives the same record type, so mixing up SendData and ReceiveData would still
// compile.
class PacketObjectEventquestLoseQuest : public ApiRequest<"/api/eventquest/lose_quest", api::QuestId, api::QuestId>
{
};

class PacketObjectQuestDungeonStaminaRecovery
    : public ApiRequest<"/api/eventquest/recovery_dungeon_stamina", api::Empty, api::StaminaReply,
                        packet::Auth | packet::Transaction>
{
};

class PacketObjectLargeScaleEventOpenList : public ApiRequest<"/api/eventquest/large_scale_event_list_open_ids",
                                                              api::Empty, api::LargeScaleEventOpenListReply>
{
};

class PacketObjectDungeonWorldList
    : public ApiRequest<"/api/dungeon/world_list", api::Empty, api::DungeonWorldListReply>
{
};

class PacketObjectDungeonList : public ApiRequest<"/api/dungeon/list", api::WorldIds, api::DungeonListReply>
{
};

class PacketObjectDungeonLoseQuest : public ApiRequest<"/api/dungeon/lose_quest", api::QuestId, api::QuestId>
{
};

class PacketObjectDungeonStaminaRecovery : public ApiRequest<"/api/dungeon/stamina_recovery", api::Empty,
                                                             api::StaminaReply, packet::Auth | packet::Transaction>
{
};
