#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/MasterMaterial.h"
#include "masterdata/enums/QuestCategory.h"

/// A story world on one course. The courses of a world share its `identity_id`.
struct MasterDataQuestWorldRow
{
    int id = 0;
    int identity_id = 0;
    int cource = 0;
    std::string name;
    int pre_world_id = 0;

    QUEST_LEVEL Cource() const { return static_cast<QUEST_LEVEL>(cource); }
};

class MasterDataQuestWorld : public MasterDataBase<MasterDataQuestWorldRow>
{
};

/// A point on a story world's map; its position is in tenths.
struct MasterDataQuestAreaRow
{
    int id = 0;
    int world_id = 0;
    std::string name;
    int pre_area_id = 0;
    int icon_index = 0;
    float position_x = 0.0f;
    float position_y = 0.0f;

    Vec2 PointPosition() const { return {position_x / 10.0f, position_y / 10.0f}; }
};

class MasterDataQuestArea : public MasterDataBase<MasterDataQuestAreaRow>
{
};

/// A story quest. An area's quests chain from `is_top` through `pre_quest_id`.
struct MasterDataQuestQuestRow
{
    int id = 0;
    bool is_top = false;
    int pre_quest_id = 0;
    int area_id = 0;
    std::string name;
    std::string difficulty_desc;
    int base_gold = 0;
    int base_exp = 0;
    int base_character_exp = 0;
    int reward_group_id = 0;
    int first_reward_group_id = 0;
    int continuable_count = 0;
    bool is_world_clear = false;
    int restriction_id = 0;
    bool is_fixed_party = false;
    int fixed_party_group_id = 0;

    bool is_continuable() const { return continuable_count != 0; }
};

class MasterDataQuestQuest : public MasterDataBase<MasterDataQuestQuestRow>
{
};

/// An event, or a dungeon of the older kind.
struct MasterDataQuestEventWorldRow
{
    int id = 0;
    std::string name;
    int quest_type = 0;
    int view_order = 0;
    bool is_event_info = false;
    std::string is_event_url;
    std::string is_event_webtytle;
    int banner_id = 0;
    int condition_world_world_id = 0;

    QUEST_CATEGORY QuestType() const { return static_cast<QUEST_CATEGORY>(quest_type); }
};

class MasterDataQuestEventWorld : public MasterDataBase<MasterDataQuestEventWorldRow>
{
};

/// A group of an event's quests.
struct MasterDataEventQuestAreaRow
{
    int id = 0;
    int world_id = 0;
    std::string name;
    int pre_area_id = 0;
    std::string difficulty_desc;
    int icon_index = 0;
};

class MasterDataEventQuestArea : public MasterDataBase<MasterDataEventQuestAreaRow>
{
};

/// An event quest, a multiplayer quest or a floor of an older dungeon.
struct MasterDataQuestEventQuestRow
{
    int id = 0;
    int cource = 0;
    bool is_top = false;
    int pre_quest_id = 0;
    int world_id = 0;
    int area_id = 0;
    std::string name;
    std::string difficulty_desc;
    int base_gold = 0;
    int base_exp = 0;
    int base_character_exp = 0;
    int reward_group_id = 0;
    int first_reward_group_id = 0;
    int continuable_count = 0;
    int dungeon_floor_number = 0;
    float point_x = 0.0f;
    float point_y = 0.0f;
    int icon_id = 0;
    int clear_line_id = 0;
    bool is_boss = false;
    int dungeon_stamina = 0;
    int limit_time = 0;
    bool is_fixed_party = false;
    int fixed_party_group_id = 0;
    int view_order = 0;
    int restriction_id = 0;

    /// Not called yet: a list of event quests split by difficulty would read this.
    QUEST_LEVEL Cource() const { return static_cast<QUEST_LEVEL>(cource); }
    bool is_continuable() const { return continuable_count != 0; }
    Vec2 PointPosition() const { return {point_x, point_y}; }
};

class MasterDataQuestEventQuest : public MasterDataBase<MasterDataQuestEventQuestRow>
{
};

/// One first-clear reward of a story quest.
struct MasterDataQuestRewardGroupRow : MasterMaterial
{
    int id = 0;
    int group_id = 0;
};

class MasterDataQuestRewardGroup : public MasterDataBase<MasterDataQuestRewardGroupRow>
{
};

/// One first-clear reward of an event quest.
struct MasterDataEventQuestRewardGroupRow : MasterMaterial
{
    int id = 0;
    int group_id = 0;
};

class MasterDataEventQuestRewardGroup : public MasterDataBase<MasterDataEventQuestRewardGroupRow>
{
};

/// What the player must hold or have reached to enter an event quest.
struct MasterDataEventQuestConditionRow : MasterMaterial
{
    int id = 0;
    int event_quest_id = 0;
    int rank = 0;
    int normal_quest_id = 0;
};

class MasterDataEventQuestCondition : public MasterDataBase<MasterDataEventQuestConditionRow>
{
public:
    /// The id of the quest's first condition, or -1.
    int GetIdfromEventId(int eventId) const;
};

/// The price of opening an event quest for some minutes or some plays.
struct MasterDataEventTimeConditionRow : MasterMaterial
{
    int id = 0;
    int event_quest_id = 0;
    int open_type = 0;
    int open_time = 0;
    int coin_count = 0;
    int open_count = 0;
};

class MasterDataEventTimeCondition : public MasterDataBase<MasterDataEventTimeConditionRow>
{
};

/// The jobs and races that may enter a quest; group 0 admits all.
struct MasterDataQuestRestrictionRow
{
    int id = 0;
    int job_restriction_group_id = 0;
    int race_restriction_group_id = 0;
};

class MasterDataQuestRestriction : public MasterDataBase<MasterDataQuestRestrictionRow>
{
};

/// A job that a quest restriction admits.
struct MasterDataQuestJobRestrictionGroupRow
{
    int id = 0;
    int job_restriction_group_id = 0;
    int job_id = 0;
};

class MasterDataQuestJobRestrictionGroup : public MasterDataBase<MasterDataQuestJobRestrictionGroupRow>
{
};

/// A race that a quest restriction admits.
struct MasterDataQuestRaceRestrictionGroupRow
{
    int id = 0;
    int race_restriction_group_id = 0;
    int race_id = 0;
};

class MasterDataQuestRaceRestrictionGroup : public MasterDataBase<MasterDataQuestRaceRestrictionGroupRow>
{
};
