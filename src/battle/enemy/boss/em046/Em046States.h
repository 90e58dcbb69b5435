#pragma once

/// The states of the helmet crab's flow, by their names there, in the order that its code numbers them.
enum class Em046State
{
    Unlisted = -1,
    fw,
    down_fw,
    getup,
    think,
    dash_l,
    atk_punch,
    atk_bodypress_s,
    atk_rolling_sign_s,
    atk_rolling_sign_l,
    atomichead_dash_l,
    atk_atomichead_sign_s,
    atk_atomichead_sign_l,
    call_minions_dash_l,
    call_minions,
    atk_flying_bodypress_t,
    dm_f,
    dm_heavy,
    dm_blow_head,
    dm_bound,
    dm_rolling_sign,
    dm_atomichead_sign,
    trap,
    bigchef,
    freeze,
    dm_blow_roll_s,
    dm_blow_roll_l,
    dm_blow_roll_bound,
    dm_blow_roll_e,
    dm_blow_roll_getup,
    getup_to_die,
    dead,
    dead_bound,
    dead_fw,
    DamageEnd,
};

/// What the crab does with its turn; the think writes it to its flow as "ActionType".
enum class Em046ActionType
{
    IDLE = 1000,
    DASH_PUNCH = 1001,
    PUNCH = 1002,
    BODYPRESS = 1003,
    ROLLING = 1004,
    DASH_ATOMICHEAD = 1005,
    ATOMICHEAD = 1006,
    DASH_CALL_MINIONS = 1007,
    CALL_MINIONS = 1008,
    FLYING_BODYPRESS = 1009,
};

/// What a dash aims at.
enum class Em046DashType
{
    TARGET_UNIT = 0,
    TARGET_POS = 1,
};
