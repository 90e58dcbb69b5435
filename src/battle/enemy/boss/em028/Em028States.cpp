/*
 * Registers the state names Em028 shifts by; keep the header's order and leave out Unlisted.
 */
#include "battle/enemy/boss/em028/Em028States.h"

#include "core/Core.h"

REFLECT_ENUM(Em028State, fw, down_fw, getup, dm_f, dm_heavy, dm_blow_roll_s, dm_blow_roll_l, dm_blow_roll_e,
             dm_blow_roll_getup, dm_blow_head, dm_bound, dm_down, getup_to_die, dead, dead_bound, dead_fw, trap,
             bigchef, freeze);
