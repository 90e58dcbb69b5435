/*
 * Names the fields of the character records for REFLECT. The entries are written by hand,
 * separately from the class declarations, so a member that is renamed in UserDataCharacter.h has
 * to be renamed here too.
 */
#include "userdata/UserDataCharacter.h"

REFLECT(UserDataCharacterStatus, void,
        FIELDS(rune_add, equipment_add, passive_add, passive_per_add, ability_add, ability_per_add, foundation, total,
               game, goes, by, Total().));
REFLECT(UserDataAbility, void, FIELDS(character_player_character_id, ability_id, position));
REFLECT(UserDataActiveSkill, void, FIELDS(character_player_character_id, skill_id, position));
REFLECT(UserDataAilment, void, FIELDS(AilmentType, AilmentValue));
REFLECT(UserDataCharacter, void,
        FIELDS(atk, character_id, defence, exp, hp, level, magic, id, luck, hero_point, active_skills, abilities,
               ailments, spheres, limitbreak_spheres, duplicate_point_current, duplicate_point_total, is_break,
               CreatedAtTick, IsHelper, IsNotMyCharacter));
