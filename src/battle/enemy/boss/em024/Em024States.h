#pragma once

/// What the light boss has decided to do; its flow reads this as "SituationId".
enum class Em024Situation
{
    SKILL1_END = 0, ///< Everybody fell while the marks were out: the chain gives up.
    IDLE = 1000,
    MOVE = 1001,
    ATTACK = 1002,
    SKILL1ATK = 1003,
    SKILL2_MOVE = 1004,
    SKILL1 = 1010, ///< Marks on the players, then light falls on them or homing shots fly.
    SKILL2 = 1011, ///< The beam breath along a strip ahead.
    SKILL3 = 1012, ///< The barrier and the flash.
    SKILL1_WITHOUTSIGN = 1013,
};

/// What follows the light boss's bite.
enum class Em024AttackCombo
{
    SP1,
    FLASH,
};

/// How `Em024::DashMove` tells that it has arrived.
enum class Em024MoveCheckType
{
    DISTANCE,
    ROTATION,
};

/// The states of the light boss's flow that its code knows, by their names there.
enum class Em024State
{
    Unlisted = -1,
    fw,
    down_fw,
    getup,
    think,
    dash_l,
    dash_e,
    atk,
    sp01_sign_s,
    sp01_sign_e,
    sp01_sign_l,
    sp01_rotate,
    sp01_atk_s,
    sp01_atk_l,
    sp01_atk_l2,
    sp01_atk_e,
    sp02_move,
    sp02_sign_s,
    sp02_sign_l,
    sp02_atk,
    sp03_sign_s,
    sp03_sign_l,
    sp03_atk,
    dm_f,
    dm_heavy,
    dm_heavy_fly,
    dm_blow_head,
    dm_bound,
    dm_fall,
    dm_fall_getup,
    dm_sp01_sign,
    dm_sp02_sign,
    dm_sp03_sign,
    dm_blow_roll_s,
    dm_blow_roll_l,
    dm_blow_roll_bound,
    dm_blow_roll_e,
    dm_blow_roll_getup,
    Regenerate,
    sp01_regenerate,
    sp02_regenerate,
    sp03_regenerate,
    trap,
    bigchef,
    freeze,
    freeze_fall,
    fall_to_die,
    getup_to_die,
    dead,
    dead_fw,
    dead_bound,
    mv_turn_s,
    mv_turn_e,
};
