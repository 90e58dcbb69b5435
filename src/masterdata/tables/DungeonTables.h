#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/MasterMaterial.h"
#include "masterdata/enums/QuestCategory.h"

/// A dungeon. While `last_layer` is 0 it ends at `now_last_layer`.
struct MasterDataDungeonWorldRow
{
    int id = 0;
    std::string name;
    int quest_type = 0;
    int view_order = 0;
    bool is_info = false;
    std::string url;
    std::string webtytle;
    int banner_id = 0;
    int release_rank = 0;
    int now_last_layer = 0;
    int last_layer = 0;

    /// Not called yet: a dungeon screen that tells one kind of dungeon from another would read this.
    QUEST_CATEGORY QuestType() const { return static_cast<QUEST_CATEGORY>(quest_type); }
};

class MasterDataDungeonWorld : public MasterDataBase<MasterDataDungeonWorldRow>
{
};

/// A floor of a dungeon and its point on the floor map.
struct MasterDataDungeonRow
{
    int id = 0;
    bool is_top = false;
    int pre_quest_id = 0;
    int world_id = 0;
    std::string name;
    std::string difficulty_desc;
    int new_reward_group_id = 0;
    int first_reward_group_id = 0;
    int continuable_count = 0;
    int floor_number = 0;
    float point_x = 0.0f;
    float point_y = 0.0f;
    int icon_id = 0;
    int clear_line_id = 0;
    bool is_boss = false;
    int stamina = 0;
    bool is_fixed_party = false;
    int fixed_party_group_id = 0;
    int view_order = 0;
    bool is_challenge = false;
    int restriction_id = 0;

    /// Not called yet: a defeat screen that offers a continue would ask this.
    bool is_continuable() const { return continuable_count != 0; }
    Vec2 PointPosition() const { return {point_x, point_y}; }
};

class MasterDataDungeon : public MasterDataBase<MasterDataDungeonRow>
{
};

/// What the player must hold or have reached to enter a floor.
struct MasterDataDungeonQuestConditionRow : MasterMaterial
{
    int id = 0;
    int event_quest_id = 0;
    int rank = 0;
};

class MasterDataDungeonQuestCondition : public MasterDataBase<MasterDataDungeonQuestConditionRow>
{
public:
    /// The id of the quest's first condition, or -1.
    int GetIdfromEventId(int eventId) const;
};

/// One draw among a floor's first-clear rewards.
struct MasterDataDungeonRewardGroupRow
{
    int id = 0;
    int group_id = 0;
    int dungeon_new_reward_lot_lot_id = 0;
};

class MasterDataDungeonRewardGroup : public MasterDataBase<MasterDataDungeonRewardGroupRow>
{
};

/// A candidate of a dungeon reward draw.
struct MasterDataDungeonRewardLotGroupRow : MasterMaterial
{
    int id = 0;
    int lot_id = 0;
    int probability = 0;
};

class MasterDataDungeonRewardLotGroup : public MasterDataBase<MasterDataDungeonRewardLotGroupRow>
{
};
