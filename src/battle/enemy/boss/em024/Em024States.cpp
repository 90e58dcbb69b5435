/*
 * Hands the states of Em024State to REFLECT_ENUM, from movement and attacks through flinches and
 * knock-downs to death and turning; it holds no transitions, which are made by calls to Shift such
 * as those in SetDamageReaction.
 */
#include "battle/enemy/boss/em024/Em024States.h"

#include "core/Core.h"

REFLECT_ENUM(Em024State, fw, down_fw, getup, think, dash_l, dash_e, atk, sp01_sign_s, sp01_sign_e, sp01_sign_l,
             sp01_rotate, sp01_atk_s, sp01_atk_l, sp01_atk_l2, sp01_atk_e, sp02_move, sp02_sign_s, sp02_sign_l,
             sp02_atk, sp03_sign_s, sp03_sign_l, sp03_atk, dm_f, dm_heavy, dm_heavy_fly, dm_blow_head, dm_bound,
             dm_fall, dm_fall_getup, dm_sp01_sign, dm_sp02_sign, dm_sp03_sign, dm_blow_roll_s, dm_blow_roll_l,
             dm_blow_roll_bound, dm_blow_roll_e, dm_blow_roll_getup, Regenerate, sp01_regenerate, sp02_regenerate,
             sp03_regenerate, trap, bigchef, freeze, freeze_fall, fall_to_die, getup_to_die, dead, dead_fw, dead_bound,
             mv_turn_s, mv_turn_e);
