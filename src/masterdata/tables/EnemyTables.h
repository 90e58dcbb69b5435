#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/enums/EnemyID.h"
#include "masterdata/enums/FruitType.h"

/// The name and looks that enemies of different strength share.
struct MasterDataEnemyInfoRow
{
    int id = 0;
    std::string description;
    int icon_id = 0;
    int img_id = 0;
    std::string model_id;
    std::string name;
    int type_id = 0;
    int element_id = 0;
    int race_id = 0;
    int book_id = 0;
    int profile_scale_3d = 0;
};

class MasterDataEnemyInfo : public MasterDataBase<MasterDataEnemyInfoRow>
{
public:
    Shared<DataFormat> GetDataByBookID(int bookId) const;
};

/// The statistics of an enemy. The resistances are percentages.
struct MasterDataEnemyRow
{
    int id = 0;
    int atk = 0;
    int base_exp = 0;
    int base_gold = 0;
    int hp = 0;
    int level = 0;
    int long_defence = 0;
    int magic = 0;
    int magic_defence = 0;
    int short_defence = 0;
    int speed = 0;
    int weight = 0;
    int knock_down_max = 0;
    int change_weapon_id_r = 0;
    int change_weapon_id_l = 0;
    std::string effect_name_one;
    std::string effect_name_two;
    int smash_3rd_no_stun = 0;
    int fruit_add_rate = 0;
    int fruit_type = 0;
    int battle_luck = 0;
    int stun_value = 0;
    int stun_resist = 0;
    int burning_resist = 0;
    int freeze_resist = 0;
    int poison_resist = 0;
    int enemy_info_id = 0;

    /// The shared name and looks; blank ones, with a warning, if the table lacks them.
    const MasterDataEnemyInfoRow& Info() const;

    /// Not called yet: a profile of the enemy would read these two.
    const std::string& description() const { return Info().description; }
    int icon_id() const { return Info().icon_id; }
    /// Not called yet: a screen that shows an enemy's picture by its number would read this.
    int img_id() const { return Info().img_id; }
    const std::string& model_id() const { return Info().model_id; }
    const std::string& name() const { return Info().name; }
    int type_id() const { return Info().type_id; }
    int element_id() const { return Info().element_id; }
    int race_id() const { return Info().race_id; }
    int book_id() const { return Info().book_id; }
    /// Not called yet: a profile that shows the enemy's model would read this.
    int profile_scale_3d() const { return Info().profile_scale_3d; }
};

class MasterDataEnemy : public MasterDataBase<MasterDataEnemyRow>
{
};

/// The statistics of a stage object, against players (`_pl`) and against enemies (`_em`).
struct MasterDataOmRow
{
    int id = 0;
    int atk_pl = 0;
    int atk_em = 0;
    int base_exp = 0;
    int base_gold = 0;
    int hp = 0;
    int magic_pl = 0;
    int magic_em = 0;
    std::string model_id;
    std::string name;
    int type_id = 0;
    int fruit_type = 0;
};

class MasterDataOm : public MasterDataBase<MasterDataOmRow>
{
};

/// One line of a boss's speech; the lines of a scene play in table order.
struct MasterDataBossMessageRow
{
    int id = 0;
    int scene_id = 0;
    int enemy_id = 0;
    std::string message;
};

class MasterDataBossMessage : public MasterDataBase<MasterDataBossMessageRow>
{
};

/// When a boss speaks: at the opening (type 1), at a share of its HP (2) or at the end (3).
struct MasterDataBossMessageInfoRow
{
    int id = 0;
    bool is_event_quest = false;
    int quest_id = 0;
    int stage_number = 0;
    int boss_message_type = 0;
    int boss_hp_percent = 0;
    int scene_id = 0;
};

class MasterDataBossMessageInfo : public MasterDataBase<MasterDataBossMessageInfoRow>
{
};
