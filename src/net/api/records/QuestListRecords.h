#pragma once

#include "net/api/records/CommonRecords.h"
#include "net/api/records/RequiredMembers.h"

namespace api
{

struct QuestBanner
{
    int icon_id = 0;
    int position = 0;
};

struct QuestTopReply
{
    std::vector<QuestBanner> banners;
};

struct StoryWorldListReply
{
    std::vector<int> world_ids;
    std::vector<int> clear_world_ids;
};

struct StoryArea
{
    int pre_area_id = 0;
    int area_id = 0;
    int world_id = 0;
    bool is_clear = false;
};

// The areas of one world.
struct StoryAreas
{
    std::vector<StoryArea> areas;
};

struct StoryAreaListReply
{
    std::vector<StoryAreas> area_list;
};

struct AreaIds
{
    std::vector<int> area_ids;
};

struct StoryQuest
{
    int base_character_exp = 0;
    int base_exp = 0;
    int base_gold = 0;
    int cource = 0;
    int first_reward_group_id = 0;
    int clear_count = 0;
    std::string name;
    int pre_quest_id = 0;
    int quest_id = 0;
    int reward_group_id = 0;
    int type = 0;
    int area_id = 0;
    int view_type = 0;
};

struct StoryAreaLink
{
    int pre_area_id = 0;
    int area_id = 0;
    int world_id = 0;
};

struct StoryQuestListReply
{
    std::vector<StoryQuest> quests;
    std::vector<StoryAreaLink> areas;
};

struct EventWorldListSend
{
    int quest_type = 0; // A QUEST_CATEGORY, or 0 for all of them.
};

struct EventWorldGroup
{
    int quest_type = 0; // Which tree the group fills.
    std::vector<PacketObjectDataEventWorld> worlds;
};

struct EventWorldListReply
{
    // Each group's kind: taken at its default, a group would be merged into the story's tree as if its worlds were the
    // story's, and the story menu would lose its own.
    static const required_members::Places& RequiredMembers();

    std::vector<EventWorldGroup> worlds;
    std::vector<int> clear_world_ids;
};

struct EventAreaGroup
{
    int quest_type = 0;
    int world_id = 0;
    std::vector<int> area_ids;
};

struct EventAreaListReply
{
    // Each group's kind, for the same reason: an event's areas would replace those of the story world of the same id,
    // or be dropped with a warning where the story has no such world.
    static const required_members::Places& RequiredMembers();

    std::vector<EventAreaGroup> areas;
};

struct EventQuest
{
    int base_character_exp = 0;
    int base_exp = 0;
    int base_gold = 0;
    int first_reward_group_id = 0;
    int clear_count = 0;
    int quest_id = 0;
    int reward_group_id = 0;
    int type = 0;
    int world_id = 0;
    int area_id = 0;
    bool can_go = false;
    bool can_go_in_condition = false;
    bool is_bonus_stage = false;
    bool is_open_in_open_condition = false;
    int remain_count = 0;
    int remain_seconds = 0;
};

struct EventQuestGroup
{
    int quest_type = 0;
    int world_id = 0;
    int area_id = 0;
    std::vector<EventQuest> quests;
};

struct EventQuestListReply
{
    // Each group's kind, for the same reason: an event's quests would land in the story's tree.
    static const required_members::Places& RequiredMembers();

    std::vector<EventQuestGroup> event_quests;
};

struct OpenQuestSend
{
    int quest_id = 0;
    bool is_coin = false;
};

struct OpenQuestReply
{
    int quest_id = 0;
    int remain_seconds = 0;
};

struct DungeonWorldListReply
{
    std::vector<PacketObjectDataEventWorld> worlds;
};

struct DungeonQuest
{
    int quest_id = 0;
    int clear_count = 0;
    bool is_open_in_open_condition = false;
    bool can_go_in_condition = false;
    bool can_go = false;
    bool is_bonus_stage = false;
};

struct DungeonQuestGroup
{
    int world_id = 0;
    std::vector<DungeonQuest> quests;
};

struct DungeonListReply
{
    std::vector<DungeonQuestGroup> event_quests;
};

struct LargeScaleEventOpenListReply
{
    std::vector<int> raid_ids;
    std::vector<int> vsraid_ids;
    std::vector<int> defence_raid_ids;
};

} // namespace api
