/*
 * Registers the flow states by name for reflection, so that code can go between an Em004State and
 * its name.
 */
#include "battle/enemy/boss/em004/Em004States.h"

#include "core/Core.h"

// Lists each state in the enum's order except Unlisted, which has no name here.
REFLECT_ENUM(Em004State, fw, down_fw, getup, think, atk, sp01_atk, sp01_atk_hard, sp02_s, sp02_l, sp02_atk,
             sp02_atk_hard, sign_s, sign_l, MA_dash_l, MA_dash_e, MA_atk, dash_l, dash_e, dash_around_stage_l,
             dash_around_stage_e, dm_f, dm_heavy, dm_bound, dm_blow_head, dm_sign, dm_sp02_sign, dm_sp02_sign_weak,
             dm_sp02_sign_magic, freeze, trap, bigchef, dm_blow_roll_s, dm_blow_roll_l, dm_blow_roll_bound,
             dm_blow_roll_e, dm_blow_roll_getup, getup_to_die, dead, dead_fw, dead_bound, dm_dark_sign, dark_sign_l);
