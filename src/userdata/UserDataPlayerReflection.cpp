/*
 * Names the fields of the player's account, item stacks, party slots, secret note pages and VIP
 * courses for REFLECT. The lists are kept by hand beside the class declarations, so a renamed
 * member has to be renamed here too.
 */
#include "userdata/UserDataPlayer.h"

REFLECT(UserDataPlayer, void,
        FIELDS(is_tutorial_clear, missions_count, unreceived_present_count, name, short_id, title, exp, gold, free_coin,
               coin, id, rank, max_rank, party_number, continuous_login_count, damage_character_player_character_id,
               hit_character_player_character_id, max_damage_count, max_hit_count, total_quest_challenge_count,
               total_quest_clear_count, total_dungeon_clear_count, total_evolve_count, total_exp, total_gold,
               total_login_count, total_smash_count, total_enter_multi_count, total_gold_treasure_count,
               total_rainbow_treasure_count, total_beat_monster_count, total_sphere_count, total_orb_count,
               max_equipment, dungeon_stamina, dungeon_stamina_remain_time, helper_character_player_character_id));
// This class comes from masterdata/UserDataItem.h, which the player header includes.
REFLECT(UserDataItem, void, FIELDS(count, material_id, material_type));
REFLECT(UserDataParty, void, FIELDS(character_player_character_id, number, position));
REFLECT(UserDataSecretNote, void, FIELDS(position, level, is_equipment));
REFLECT(UserDataActiveVipCourse, void, FIELDS(id, luck_boost_closed_at, login_bonus_remain_count));
