/*
 * Registers the names of the gravity boss's flow states for reflection, in the enum's own order.
 * Unlisted, the -1 value, is left out and so has no name here.
 */
#include "battle/enemy/boss/em018/Em018States.h"

#include "core/Core.h"

REFLECT_ENUM(Em018State, fw, down_fw, getup, think, dash_s, dash_l, atk, atk_g, atk_gw, dm_f, dm_heavy, dm_blow_roll_s,
             dm_blow_roll_l, dm_blow_roll_e, dm_blow_roll_getup, dm_blow_head, dm_bound, dm_down, getup_to_die, dead,
             dead_bound, dead_fw, sp01_move, sp01_sign_s, sp01_vacuum, sp01_sign_l, sp01_atk, sp01_dmg, sp02_sign_s,
             sp02_sign_d01, sp02_sign_d02, sp02_sign_l02, sp02_sign_l03, sp02_atk, sp02_break, sp02_move, trap, bigchef,
             freeze, InitSphere, ImmediateSphere, Barrier_Vacuum);
