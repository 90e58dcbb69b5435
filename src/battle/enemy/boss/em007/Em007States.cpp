/*
 * Registers the knight's state names for reflection, so that a state can be matched with its name
 * in the flow at run time.
 */
#include "battle/enemy/boss/em007/Em007States.h"

#include "core/Core.h"

// Holds each enumerator of Em007State except Unlisted, in the same order. A state added to the
// enum has to be added here too, or it has no registered name.
REFLECT_ENUM(Em007State, fw, fw_noshield, down_fw, getup, getup_noshield, think, dash_l, dash_l_anger, dash_l_noshield,
             atk, jump_s, jump_l, jump_e, atk_dash_l, atk_dash_e, pickup_dash, pickup, sp01_sign_s, sp01_sign_l,
             sp01_atk_s, sp01_atk_l, sp01_atk_e, sp01_dmg, sp01_guard, sp02_rotate, sp02_sign_s, sp02_sign_l,
             sp02_atk_s, sp02_atk_l, sp02_atk_e, sp02_dmg, light_think, charge, sp_charge, light_atk, light_atk_dash_l,
             light_atk_dash_e, light_dash_l_noshield, light_dash_l, light_dash_l_anger, light_jump_s, light_jump_l,
             light_jump_e, sp03_move, sp03_sign_s, sp03_sign_l, sp03_atk, sp03_dmg, dm_guard, dm_f, dm_f_noshield,
             dm_heavy, dm_heavy_noshield, dm_blow_head, dm_bound, dm_shield, trap, bigchef, freeze, dm_blow_roll_s,
             dm_blow_roll_l, dm_blow_roll_bound, dm_blow_roll_e, dm_blow_roll_getup, getup_to_die,
             getup_to_die_noshield, dead, dead_bound, dead_fw);
