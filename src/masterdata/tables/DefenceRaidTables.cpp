/*
 * Lists the fields of the defence raid and reward box rows for reflection and holds no other
 * logic. A field that is added to one of these structs has to be added to its list as well, or
 * reflection will not know it.
 */
#include "masterdata/tables/DefenceRaidTables.h"

REFLECT(MasterDataDefenceRaidDefenceRaidRow, void,
        FIELDS(id, name, world_id, view_order, limit_entry_count, stamina_recovery_time, max_stamina, disuse_sapphire,
               stamina_increment_item_id, attack_up_item_id, defence_up_item_id, mana_full_item_id));
REFLECT(MasterDataDefenceRaidQuestWorldRow, void,
        FIELDS(id, name, view_order, is_info, url, web_title, condition_world_world_id));
REFLECT(MasterDataDefenceRaidQuestRow, void,
        FIELDS(id, defence_raid_id, name, difficulty, location, model_id, model_scale, model_offset_x, model_offset_y,
               model_offset_z, is_boss, continuable_count, stamina, rescue_stamina, boss_hp, view_item_id,
               restriction_id, is_fixed_party, fixed_party_group_id));
REFLECT(MasterDataDefenceRaidBonusCharacterRow, void,
        FIELDS(id, defence_raid_id, identity_id, magnification, icon_type));
// This row and the box lot row derive from MasterMaterial, so they name it as their base and leave
// its fields out.
REFLECT(MasterDataDefenceRaidBossBeatCountRewardRow, MasterMaterial, FIELDS(id, defence_raid_id, point));
REFLECT(MasterDataBoxBoxRow, void, FIELDS(id, name, box_group_group_id, point, defence_raid_id, is_info, url));
REFLECT(MasterDataBoxBoxLotRow, MasterMaterial,
        FIELDS(id, lot_id, lot_count_in_one_loop, lot_count_in_total, is_featured));
REFLECT(MasterDataBoxBoxGroupRow, void, FIELDS(id, group_id, box_lot_lot_id));
