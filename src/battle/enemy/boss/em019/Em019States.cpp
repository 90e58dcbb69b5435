/*
 * Registers the names of the spider's attacks and flow states for reflection; an enumerator added
 * in the header needs adding here too.
 */
#include "battle/enemy/boss/em019/Em019States.h"

#include "core/Core.h"

REFLECT_ENUM(Em019AttackType, DEFAULT, PUNCH, PUNCH_PUNCH, SPIDER_CATCH, BREATH, BOMB_ATTACK, GROW_BOMB, BIRTH_ATTACK);
// Unlisted, the header's -1, is absent from this list, whereas DEFAULT is registered above.
REFLECT_ENUM(Em019State, fw, down_fw, getup, think, dash_l, atk, move_atk_combo, atk2, dm_f, dm_heavy, dm_blow_roll_s,
             dm_blow_roll_l, dm_blow_roll_e, dm_blow_head, dm_bound, getup_to_die, dead, dead_bound, dead_fw, trap,
             bigchef, freeze, escape_catch, catch_sign_s, catch_sign_l, catch_atk_s, catch_atk_l, dm_catch_sign,
             birth_atk_catch, escape_breath, breath_sign_s, breath_sign_l, breath_atk, dm_breath_sign, escape_bomb,
             bomb_atk, grow_bomb, avoid, avoid_catch, avoid_breath, birth_atk, birth_atk_2);
