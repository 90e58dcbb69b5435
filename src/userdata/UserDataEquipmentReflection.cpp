/*
 * Names the fields of the equipment records for REFLECT; renamed members have to be renamed here
 * too.
 */
#include "userdata/UserDataEquipment.h"

REFLECT(UserDataPassiveSkill, void, FIELDS(id, equipment_player_equipment_id, skill_id, effect_value, synthesis_count));
REFLECT(UserDataEquipment, void,
        FIELDS(character_player_character_id, equipment_id, id, is_equiped, is_bookmark, position, rare, CreatedAtTick,
               passive_skills));
