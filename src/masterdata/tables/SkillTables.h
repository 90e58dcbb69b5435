#pragma once

#include "masterdata/MasterDataBase.h"

/// One level of one of the characters' skills. Battle code knows a skill by its `model_id`.
struct MasterDataActiveSkillRow
{
    int id = 0;
    std::string name;
    std::string description;
    int rarity = 0;
    int icon_id = 0;
    int use_hp = 0;
    int use_mana = 0;
    int element_id = 0;
    int effect_id = 0;
    int effect_value = 0;
    int effect_turn = 0;
    int effect_count = 0;
    int decrement_type = 0;
    int model_id = 0;
    int level = 1;
    int power_rate = 0;
    int magic_rate = 0;
    int magic_flag = 0;
    int magic_zero = 0;
    int use_wep_element = 0;
    int race_id = 0;
    int race_rate = 0;
    int knock_down_value = 0;
    int description_id = 0;
    int name_id = 0;
};

class MasterDataActiveSkill : public MasterDataBase<MasterDataActiveSkillRow>
{
};

/// A job's normal attack (`model_id` is the job) or its smash (701 to 898).
struct MasterDataNormalSkillRow
{
    int id = 0;
    int model_id = 0;
    int level = 1;
    int power_rate = 0;
    int magic_rate = 0;
    int magic_flag = 0;
    int magic_zero = 0;
    int use_wep_element = 0;
    int race_id = 0;
    int race_rate = 0;
    int knock_down_value = 0;
};

class MasterDataNormalSkill : public MasterDataBase<MasterDataNormalSkillRow>
{
};

/// An attack of an enemy family; its id is 4000000 + family x 1000 + skill number.
struct MasterDataEnemySkillRow
{
    int id = 0;
    int element_attack = 0;
    int element_id = 0;
    int effect_id = 0;
    int effect_value = 0;
    int effect_turn = 0;
    int effect_count = 0;
    int decrement_type = 0;
    int power_rate = 0;
    int magic_rate = 0;
    int magic_flag = 0;
    int magic_zero = 0;
    int use_wep_element = 0;
};

class MasterDataEnemySkill : public MasterDataBase<MasterDataEnemySkillRow>
{
};

/// An attack of a stage object; its id is 50000000 + object number x 1000 + skill number.
struct MasterDataOmSkillRow
{
    int id = 0;
    int element_id = 0;
    int effect_id = 0;
    int effect_value = 0;
    int effect_turn = 0;
    int effect_count = 0;
    int decrement_type = 0;
    int power_rate = 0;
    int magic_rate = 0;
    int magic_flag = 0;
    int magic_zero = 0;
    int use_wep_element = 0;
    int knock_down_value = 0;
};

class MasterDataOmSkill : public MasterDataBase<MasterDataOmSkillRow>
{
};

/// A passive that equipment carries and synthesis raises.
struct MasterDataPassiveSkillRow
{
    int id = 0;
    std::string name;
    std::string description;
    int require_id = 0;
    int require_value = 0;
    int count = 0;
    int effect_id = 0;
    int effect_value = 0;
    int resource_synthesis_count = 0;
    int max_synthesis_count = 0;
    int identity_id = 0;
    int up_effect_value = 0;
    bool is_precious = false;
    int view_order = 0;
};

class MasterDataPassiveSkill : public MasterDataBase<MasterDataPassiveSkillRow>
{
};

/// A passive that a character learns.
struct MasterDataAbilityRow
{
    int id = 0;
    std::string name;
    std::string description;
    int require_id = 0;
    int require_value = 0;
    int count = 0;
    int effect_id = 0;
    int effect_value = 0;
    int icon_id = 0;
    int level = 0;
    std::string description_id;
    std::string name_id;
};

class MasterDataAbility : public MasterDataBase<MasterDataAbilityRow>
{
};

/// How the values of one effect id stack on a unit. An effect without this row has no passive value.
struct MasterDataAbilityParamRow
{
    int id = 0;
    int ability_type = 0;
    int overwrite_id1 = 0;
    int overwrite_id2 = 0;
    int overwrite_id3 = 0;
    bool is_percent = false;
};

class MasterDataAbilityParam : public MasterDataBase<MasterDataAbilityParamRow>
{
};
