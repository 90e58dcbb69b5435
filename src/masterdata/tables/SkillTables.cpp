#include "masterdata/tables/SkillTables.h"

REFLECT(MasterDataActiveSkillRow, void,
        FIELDS(id, name, description, rarity, icon_id, use_hp, use_mana, element_id, effect_id, effect_value,
               effect_turn, effect_count, decrement_type, model_id, level, power_rate, magic_rate, magic_flag,
               magic_zero, use_wep_element, race_id, race_rate, knock_down_value, description_id, name_id));
REFLECT(MasterDataNormalSkillRow, void,
        FIELDS(id, model_id, level, power_rate, magic_rate, magic_flag, magic_zero, use_wep_element, race_id, race_rate,
               knock_down_value));
REFLECT(MasterDataEnemySkillRow, void,
        FIELDS(id, element_attack, element_id, effect_id, effect_value, effect_turn, effect_count, decrement_type,
               power_rate, magic_rate, magic_flag, magic_zero, use_wep_element));
REFLECT(MasterDataOmSkillRow, void,
        FIELDS(id, element_id, effect_id, effect_value, effect_turn, effect_count, decrement_type, power_rate,
               magic_rate, magic_flag, magic_zero, use_wep_element, knock_down_value));
REFLECT(MasterDataPassiveSkillRow, void,
        FIELDS(id, name, description, require_id, require_value, count, effect_id, effect_value,
               resource_synthesis_count, max_synthesis_count, identity_id, up_effect_value, is_precious, view_order));
REFLECT(MasterDataAbilityRow, void,
        FIELDS(id, name, description, require_id, require_value, count, effect_id, effect_value, icon_id, level,
               description_id, name_id));
REFLECT(MasterDataAbilityParamRow, void,
        FIELDS(id, ability_type, overwrite_id1, overwrite_id2, overwrite_id3, is_percent));
