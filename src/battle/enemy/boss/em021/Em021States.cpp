/*
 * Registers the names of the summoner's enums for reflection, from which Em021::Init builds its
 * table of flow states.
 */
#include "battle/enemy/boss/em021/Em021States.h"

#include "core/Core.h"

// Keep this list in the order of the declaration, since names and enumerators are matched by
// index. Unlisted, at -1, has no place in it.
REFLECT_ENUM(Em021State, fw, down_fw, getup, think, dash_l, atk, move_atk_combo, atk2, dm_f, dm_air, dm_heavy,
             dm_heavy_air, dm_blow_roll_s, dm_blow_roll_l, dm_blow_roll_e, dm_blow_head, dm_bound, getup_to_die, dead,
             dead_bound, dead_fw, trap, bigchef, freeze, set_fw_motion, dash_normal, atk_nomrl, atk_range, dash_throw,
             throw_sign_s, throw_sign_l, throw_atk, dash_eat, eat_sign_s, eat_sign_l, eat_atk, summon, dm_throw,
             dm_eat);
REFLECT_ENUM(Em021AttackType, THINK, NORMAL_ATTACK, NORMAL_COMBO, RANGE_ATTACK, THROW_ATTACK, EAT_ATTACK, EAT_SLASH,
             SUMMON);
REFLECT_ENUM(Em021ComboType, NONE, NORMAL_NORMAL, NORMAL_THROW, NORMAL_EAT, RANGE_THROW, RANGE_EAT, EAT_NORMAL,
             EAT_RAMGE);
REFLECT_ENUM(Em021ZakoType, DARK, LIGHT, ELETE);
