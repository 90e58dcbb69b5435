/*
 * Registers the names of the Em023State values with the reflection system, so that a state's
 * number and its name can be matched at run time. Each name in the list has to be spelled exactly
 * as its enumerator in the header.
 */
#include "battle/enemy/boss/em023/Em023States.h"

#include "core/Core.h"

REFLECT_ENUM(Em023State, fw, down_fw, getup, think, dash_l, dash_e, atk01, sp01_move, sp01_sign_s, sp01_sign_l,
             sp01_atk, sp01_dmg, sp02_sign_s, sp02_sign_l, sp02_atk, sp02_myself, sp02_dmg, sp02_move,
             sp02_atk_afterGetup, firelaser_dmg, firelaser_sign_s, firelaser_sign_l, firelaser_atk, firelaser_move,
             dash_poison, poison_dmg, poison_atk, poison_sign_s, poison_sign_l, iceball_create, ice_dmg, ice_sign_s,
             ice_sign_l, ice_atk, sleep_s, sleep_l, sleep_e, sleep_e_regenerate, regenerate, wakeup_atk, dm_f, dm_heavy,
             dm_blow_head, dm_bound, trap, bigchef, freeze, dm_blow_roll_s, dm_blow_roll_l, dm_blow_roll_bound,
             dm_blow_roll_e, dm_blow_roll_getup, getup_to_die, dead, dead_bound, dead_fw, atk_backdrop,
             atk_backdrop_getup);
