#pragma once

/// What the gravity boss has decided to do; its flow reads this as "SituationId".
enum class Em018Situation
{
    IDLE = 1000,
    MOVE = 1001, ///< Dashes at the target and punches.
    ATTACK = 1002,
    SKILL1 = 1003, ///< The black hole.
    SKILL2 = 1004, ///< Abaddon, the blast around it.
    ATTACK_GRAVITON = 1005,
    SKILL2_COMBO = 1006,
    GRAVITON_SPHERE = 9001,
    TACKLE = 9002,
    CHO_JYU_BARRIER = 9003,
    ATTRACT_PUNCH = 9004,
};

/// The states of the gravity boss's flow that its code knows, by their names there.
enum class Em018State
{
    Unlisted = -1,
    fw,
    down_fw,
    getup,
    think,
    dash_s,
    dash_l,
    atk,
    atk_g,
    atk_gw,
    dm_f,
    dm_heavy,
    dm_blow_roll_s,
    dm_blow_roll_l,
    dm_blow_roll_e,
    dm_blow_roll_getup,
    dm_blow_head,
    dm_bound,
    dm_down,
    getup_to_die,
    dead,
    dead_bound,
    dead_fw,
    sp01_move,
    sp01_sign_s,
    sp01_vacuum,
    sp01_sign_l,
    sp01_atk,
    sp01_dmg,
    sp02_sign_s,
    sp02_sign_d01,
    sp02_sign_d02,
    sp02_sign_l02,
    sp02_sign_l03,
    sp02_atk,
    sp02_break,
    sp02_move,
    trap,
    bigchef,
    freeze,
    InitSphere,
    ImmediateSphere,
    Barrier_Vacuum,
};
