/*
 * Registers the crab's three enums for reflection by listing the names of their enumerators, which
 * must match those in the header.
 */
#include "battle/enemy/boss/em046/Em046States.h"

#include "core/Core.h"

// Unlisted, the enumerator with the value -1, is left out, so the list starts at fw, which is 0.
REFLECT_ENUM(Em046State, fw, down_fw, getup, think, dash_l, atk_punch, atk_bodypress_s, atk_rolling_sign_s,
             atk_rolling_sign_l, atomichead_dash_l, atk_atomichead_sign_s, atk_atomichead_sign_l, call_minions_dash_l,
             call_minions, atk_flying_bodypress_t, dm_f, dm_heavy, dm_blow_head, dm_bound, dm_rolling_sign,
             dm_atomichead_sign, trap, bigchef, freeze, dm_blow_roll_s, dm_blow_roll_l, dm_blow_roll_bound,
             dm_blow_roll_e, dm_blow_roll_getup, getup_to_die, dead, dead_bound, dead_fw, DamageEnd);
REFLECT_ENUM(Em046ActionType, IDLE, DASH_PUNCH, PUNCH, BODYPRESS, ROLLING, DASH_ATOMICHEAD, ATOMICHEAD,
             DASH_CALL_MINIONS, CALL_MINIONS, FLYING_BODYPRESS);
REFLECT_ENUM(Em046DashType, TARGET_UNIT, TARGET_POS);
