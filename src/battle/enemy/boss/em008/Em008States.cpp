/*
 * Registers four enums of the crab boss for reflection, so that their values can be handled by
 * name at run time. The header declares them and the lists here repeat the enumerators by hand, so
 * a change there has to be carried over.
 */
#include "battle/enemy/boss/em008/Em008States.h"

#include "core/Core.h"

// THINK and THINK_BUBBLE stand for no blow: the thinks switch on them to choose the next attack,
// THINK_BUBBLE after the water crab's bubbles or splash.
REFLECT_ENUM(Em008AttackType, THINK, THINK_BUBBLE, PUNCH, PUNCH_COMBO, ROLLING_COMBO, PUNCH_ROLLING_MISSILE_COMBO,
             MISSILE_COMBO, ROLLING, ROLLING_TWICE, MISSILE, MISSILE_IMMEDIATE, MISSILE_PUNCH_COMBO, ROLLING_IMMEDIATE,
             BUBBLE_ATTACK, BUBBLE_ROLLING, SPLASH, SPLASH_ROLLING, WATER_BALL, DOUBLE_WATER_BALL, REMOTE_BUBBLE,
             POISON_MIST);
// NONE means that no follow-up is pending; the variant thinks set it on entry.
REFLECT_ENUM(Em008ComboType, NONE, PUNCH_PUNCH, PUNCH_ROLLING, PUNCH_MISSILE, ROLLING_PUNCH, ROLLING_ROLLING,
             ROLLING_MISSILE, ROLLING_MISSILE_IM, MISSILE_PUNCH, MISSILE_ROLLING, BUBBLE_ROLLING, SPLASH_ROLLING,
             WATER_BALL_WATER_BALL);
// The water crab's think picks one of these before its act blows the bubbles.
REFLECT_ENUM(Em008BubbleType, AROUND, GUARD, PRISON_GUARD, PRISON_BUBBLE_BREAKER, ROLLING);
REFLECT_ENUM(Em008State, BossDemoStart, InitMissile, Init, fw, down_fw, FocusUnit, StateEnd, think, getup, wait1, dash,
             punch, wait2, escape, roll_sign_s, roll_sign_l, wait4, roll_atk_s, roll_atk_l, roll_atk_e,
             roll_immediate_s, wait3, movetocenter, missile_sign_s, missile_sign_l, wait5, missile_atk_s, missile_atk_l,
             missile_atk_e, missile_immediate, getup_to_die, dead, dead_fw, dead_bound, dm_f, dm_heavy, dm_blow_head,
             dm_bound, dm_roll_sign, dm_missile_sign, freeze, trap, bigchef, dm_blow_roll_s, dm_blow_roll_l,
             dm_blow_roll_e, dm_blow_roll_bound, ChangeTurn, DamageEnd, DarkAction, dark_think, dark_wait1, dark_dash,
             dark_punch, dark_wait2, dark_escape, dark_roll_sign_s, WaterAction, water_think, water_wait1, bubble_atk,
             water_wait2, dash_splash, splash_atk, water_turn, water_ball_atk, water_wait3, InitBubble, huge_think,
             huge_attack, huge_missile_sign_s, huge_missile_sign_l, huge_missile_atk_s, huge_missile_atk_l,
             huge_missile_atk_e, dm_huge_missile_sign, wood_roll_sign_l, wood_dm_roll_sign);
