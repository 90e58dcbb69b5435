/*
 * Registers the records behind the quest menus: banners, story worlds and areas, event and dungeon
 * lists, and the open large events. Event answers come in groups, each with a quest_type that
 * tells whose tree it belongs to, and the three RequiredMembers make that member compulsory. Story
 * and dungeon records have no quest_type, so no such rule is set for them. The path strings repeat
 * the member names and have to change along with them.
 */
#include "net/api/records/QuestListRecords.h"

REFLECT(api::QuestBanner, void, FIELDS(icon_id, position));
REFLECT(api::QuestTopReply, void, FIELDS(banners));
REFLECT(api::StoryWorldListReply, void, FIELDS(world_ids, clear_world_ids));
REFLECT(api::StoryArea, void, FIELDS(pre_area_id, area_id, world_id, is_clear));
REFLECT(api::StoryAreas, void, FIELDS(areas));
REFLECT(api::StoryAreaListReply, void, FIELDS(area_list));
REFLECT(api::AreaIds, void, FIELDS(area_ids));
REFLECT(api::StoryQuest, void,
        FIELDS(base_character_exp, base_exp, base_gold, cource, first_reward_group_id, clear_count, name, pre_quest_id,
               quest_id, reward_group_id, type, area_id, view_type));
// Has the same ids as StoryArea but no is_clear, so the areas in a quest list do not tell whether
// they are cleared.
REFLECT(api::StoryAreaLink, void, FIELDS(pre_area_id, area_id, world_id));
REFLECT(api::StoryQuestListReply, void, FIELDS(quests, areas));
REFLECT(api::EventWorldListSend, void, FIELDS(quest_type));
REFLECT(api::EventWorldGroup, void, FIELDS(quest_type, worlds));
REFLECT(api::EventWorldListReply, void, FIELDS(worlds, clear_world_ids));
REFLECT(api::EventAreaGroup, void, FIELDS(quest_type, world_id, area_ids));
REFLECT(api::EventAreaListReply, void, FIELDS(areas));
// Unlike StoryQuest, an event quest brings its own world_id, the flags for entering it and what
// remains of its count and time, but no name and no pre_quest_id.
REFLECT(api::EventQuest, void,
        FIELDS(base_character_exp, base_exp, base_gold, first_reward_group_id, clear_count, quest_id, reward_group_id,
               type, world_id, area_id, can_go, can_go_in_condition, is_bonus_stage, is_open_in_open_condition,
               remain_count, remain_seconds));
// The world and area stand on the group and again on each EventQuest inside it.
REFLECT(api::EventQuestGroup, void, FIELDS(quest_type, world_id, area_id, quests));
REFLECT(api::EventQuestListReply, void, FIELDS(event_quests));
REFLECT(api::OpenQuestSend, void, FIELDS(quest_id, is_coin));
REFLECT(api::OpenQuestReply, void, FIELDS(quest_id, remain_seconds));
REFLECT(api::DungeonWorldListReply, void, FIELDS(worlds));
// Shorter than EventQuest: it has no experience, gold or reward groups, and no remaining count or
// time.
REFLECT(api::DungeonQuest, void,
        FIELDS(quest_id, clear_count, is_open_in_open_condition, can_go_in_condition, can_go, is_bonus_stage));
REFLECT(api::DungeonQuestGroup, void, FIELDS(world_id, quests));
REFLECT(api::DungeonListReply, void, FIELDS(event_quests));
REFLECT(api::LargeScaleEventOpenListReply, void, FIELDS(raid_ids, vsraid_ids, defence_raid_ids));

// Asks for the kind of each group but does not name the worlds list itself, as the open panel list
// does with its own. An empty list therefore gives this path nothing to ask for.
const required_members::Places& api::EventWorldListReply::RequiredMembers()
{
    static const required_members::Places places = {"worlds[].quest_type"};
    return places;
}

const required_members::Places& api::EventAreaListReply::RequiredMembers()
{
    static const required_members::Places places = {"areas[].quest_type"};
    return places;
}

// Just the group's kind is named. The world_id, area_id and the quests' own members are not, so
// those can still stand at their defaults.
const required_members::Places& api::EventQuestListReply::RequiredMembers()
{
    static const required_members::Places places = {"event_quests[].quest_type"};
    return places;
}
