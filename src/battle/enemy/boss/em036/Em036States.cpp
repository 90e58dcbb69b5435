/*
 * Registers the states of Em036State by name with the reflection macro.
 */
#include "battle/enemy/boss/em036/Em036States.h"

#include "core/Core.h"

// The spellings, frensy included, are the ones the hit code uses for its states, so a rename must
// be made in both places.
REFLECT_ENUM(Em036State, fw, down_fw, getup, think, dash_l, dash_e, atk_bite, atk_tail, atk_roll, set_mushroom,
             sp01_atk_1, sp02_sign_s, sp02_sign_l, sp02_atk, dm_f, dm_heavy, dm_bound, dm_blow_head, freeze, trap,
             bigchef, dm_blow_roll_s, dm_blow_roll_l, dm_blow_roll_bound, dm_blow_roll_e, dm_blow_roll_getup,
             getup_to_die, dead, dead_fw, dead_bound, dm_sp02_sign, mode_change, dash_around_l, sp03_atk, sp03_sign_s,
             sp03_sign_l, dm_sp03_sign, set_flame_barrier, init_fire, frensy_mode_dash, frensy_mode_set,
             frensy_mode_sign_l, dm_frensy_mode_sign, check_rock, hell_fire, rush_l, rock_around_sign_l,
             dm_rock_around_sign);
