/*
 * Registers the names of the wyvern's states, attacks and combos, so that they can be matched as
 * text. Unlisted is left out on purpose, as it names no state; a new enumerator must be added here
 * too.
 */
#include "battle/enemy/boss/em003/Em003States.h"

#include "core/Core.h"

REFLECT_ENUM(Em003State, fw, down_fw, getup, think, dash_l, atk, move_atk_combo, atk2, dm_f, dm_air, dm_heavy,
             dm_heavy_air, dm_blow_roll_s, dm_blow_roll_l, dm_blow_roll_e, dm_blow_head, dm_bound, getup_to_die, dead,
             dead_bound, dead_fw, trap, bigchef, freeze, freeze_fall, dm_fall, fall_to_die, dm_spin, dm_breath, fly,
             land, dash_bite, bite_atk, spin_sign_s, spin_sign_l, spin_atk, dash_flap, flap_atk, breath_sign_s,
             breath_sign_l, breath_atk_water);
REFLECT_ENUM(Em003AttackType, BITE, BITE_SPIN, SPIN, THINK, FLAP, FLAP_BREATH, BREATH);
REFLECT_ENUM(Em003ComboType, BITE_SPIN, NONE, FLAP_BREATH);
