#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/MasterMaterial.h"
#include "masterdata/enums/EventTypes.h"

/// A defence raid and the items that can be used in it.
struct MasterDataDefenceRaidDefenceRaidRow
{
    int id = 0;
    std::string name;
    int world_id = 0;
    int view_order = 0;
    int limit_entry_count = 0;
    int stamina_recovery_time = 0;
    int max_stamina = 0;
    bool disuse_sapphire = false;
    int stamina_increment_item_id = 0;
    int attack_up_item_id = 0;
    int defence_up_item_id = 0;
    int mana_full_item_id = 0;
};

class MasterDataDefenceRaidDefenceRaid : public MasterDataBase<MasterDataDefenceRaidDefenceRaidRow>
{
};

/// The banner entry of a defence raid.
struct MasterDataDefenceRaidQuestWorldRow
{
    int id = 0;
    std::string name;
    int view_order = 0;
    bool is_info = false;
    std::string url;
    std::string web_title;
    int condition_world_world_id = 0;
};

class MasterDataDefenceRaidQuestWorld : public MasterDataBase<MasterDataDefenceRaidQuestWorldRow>
{
};

/// A quest or a boss of a defence raid. The model's scale and offsets are in thousandths.
struct MasterDataDefenceRaidQuestRow
{
    int id = 0;
    int defence_raid_id = 0;
    std::string name;
    int difficulty = 0;
    int location = 0;
    std::string model_id;
    int model_scale = 0;
    int model_offset_x = 0;
    int model_offset_y = 0;
    int model_offset_z = 0;
    bool is_boss = false;
    int continuable_count = 0;
    int stamina = 0;
    int rescue_stamina = 0;
    int boss_hp = 0;
    int view_item_id = 0;
    int restriction_id = 0;
    bool is_fixed_party = false;
    int fixed_party_group_id = 0;

    /// Not called yet: a defeat screen that offers a continue would ask this.
    bool IsContinuable() const { return continuable_count != 0; }
    bool HasViewItem() const { return view_item_id != 0; }
};

class MasterDataDefenceRaidQuest : public MasterDataBase<MasterDataDefenceRaidQuestRow>
{
};

/// A character that raises a defence raid's points.
struct MasterDataDefenceRaidBonusCharacterRow
{
    int id = 0;
    int defence_raid_id = 0;
    int identity_id = 0;
    int magnification = 0;
    int icon_type = 0;
};

class MasterDataDefenceRaidBonusCharacter : public MasterDataBase<MasterDataDefenceRaidBonusCharacterRow>
{
};

/// A reward for beating `point` bosses.
struct MasterDataDefenceRaidBossBeatCountRewardRow : MasterMaterial
{
    int id = 0;
    int defence_raid_id = 0;
    int point = 0;
};

class MasterDataDefenceRaidBossBeatCountReward : public MasterDataBase<MasterDataDefenceRaidBossBeatCountRewardRow>
{
};

/// A reward box that is drawn from with event points.
struct MasterDataBoxBoxRow
{
    int id = 0;
    std::string name;
    int box_group_group_id = 0;
    int point = 0;
    int defence_raid_id = 0;
    bool is_info = false;
    std::string url;
};

class MasterDataBoxBox : public MasterDataBase<MasterDataBoxBoxRow>
{
};

/// A reward in a box, and how many of it the box holds.
struct MasterDataBoxBoxLotRow : MasterMaterial
{
    int id = 0;
    int lot_id = 0;
    int lot_count_in_one_loop = 0;
    int lot_count_in_total = 0;
    bool is_featured = false;
};

class MasterDataBoxBoxLot : public MasterDataBase<MasterDataBoxBoxLotRow>
{
};

/// Ties a draw to a reward box.
struct MasterDataBoxBoxGroupRow
{
    int id = 0;
    int group_id = 0;
    int box_lot_lot_id = 0;
};

class MasterDataBoxBoxGroup : public MasterDataBase<MasterDataBoxBoxGroupRow>
{
};
