/*
 * Registers the fields of equipment, items and the item exchange. The price rows build on
 * MasterMaterial and list only the fields they add to it.
 */
#include "masterdata/tables/ItemTables.h"

// Both element_id and element are listed, but Element() reads element_id alone. Here icon_id is a
// string, while an item's is an int.
REFLECT(MasterDataEquipmentRow, void,
        FIELDS(id, atk, base_gold, defence, detail, equipment_type, hp, magic, name, rare, job_type_id, battle_luck,
               stun_value, model_id, icon_id, book_id, profile_scale_3d, element_id, element, status_ailment_id,
               status_ailment_value, multi_lobby_effect_id));
REFLECT(MasterDataEquipmentAbstractInfoRow, void, FIELDS(id, equipment_id, passive_skill_id));
REFLECT(MasterDataEquipmentLimitRow, void, FIELDS(id, equipment_id, race_id, identity_id));
REFLECT(MasterDataEquipmentRequiredMaterialRow, MasterMaterial, FIELDS(id, identity_id, rare));
REFLECT(MasterDataItemRow, void,
        FIELDS(id, name, detail, icon_type, icon_id, effect_type, item_type, reference_number, is_show, forcibly_hide,
               view_position));
REFLECT(MasterDataChangeItemChangeItemRow, MasterMaterial,
        FIELDS(id, view_order, tab_category_type, is_view_indefinite_time));
// Holds change_item_id, so one offer can have several cost rows.
REFLECT(MasterDataChangeItemRequireMaterialsRow, MasterMaterial, FIELDS(id, change_item_id, view_order));
