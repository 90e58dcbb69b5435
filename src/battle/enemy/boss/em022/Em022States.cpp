/*
 * Registers the names of the golem's and its limbs' enumerators with the reflection system, one
 * list per enum, so each list has to follow its enum when a value is added or renamed.
 */
#include "battle/enemy/boss/em022/Em022States.h"

#include "core/Core.h"

REFLECT_ENUM(Em022AttackType, DEFAULT, THINK, THINK_NORMAL_ATTACK, THINK_SPCIAL_ATTACK, PUNCH, PUNCH_PUNCH, PUNCH_PILE,
             PUNCH_MINE, DRILL, DRILL_PILE, DRILL_MINE, PILE, MINE, MINE_PILE, MINE_BEAM, BEAM);
REFLECT_ENUM(Em022ComboType, NONE, PUNCH_PUNCH, PUNCH_PILE, DRILL_MINE, MINE_PILE, MINE_BEAM);
REFLECT_ENUM(Em022Limbs, R_Arm, L_Arm, R_Leg, L_Leg, Ring, NUM);
REFLECT_ENUM(Em022BeamType, M, N);
// Unlisted, which is -1, is left out, so the registered names begin with fw at 0.
REFLECT_ENUM(Em022State, fw, down_fw, getup, think, dash_l, atk, dm_f, dm_heavy, dm_blow_roll_s, dm_blow_roll_l,
             dm_blow_roll_e, dm_blow_head, dm_bound, getup_to_die, dead, dead_bound, dead_fw, trap, bigchef, freeze,
             final_mode_demo, getup_unite, unite_shrink, punch, move_drill, drill_s, drill_l_stay, drill_l_move,
             drill_e, move_pile, pile_sign_s, pile_sign_l, pile_atk, dm_pile, land_mine, beam_sign_s, beam_sign_l,
             beam_atk, dm_beam);
REFLECT_ENUM(Em022LimbState, idle, appear, appear_die, down_fw, dm_bound, atk, trap, freeze, bigchef);
