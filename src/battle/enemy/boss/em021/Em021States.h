#pragma once

/// The states of the summoner's flow that its code shifts to or tests, by their names there.
enum class Em021State
{
    Unlisted = -1,
    fw,
    down_fw,
    getup,
    think,
    dash_l,
    atk,
    move_atk_combo,
    atk2,
    dm_f,
    dm_air,
    dm_heavy,
    dm_heavy_air,
    dm_blow_roll_s,
    dm_blow_roll_l,
    dm_blow_roll_e,
    dm_blow_head,
    dm_bound,
    getup_to_die,
    dead,
    dead_bound,
    dead_fw,
    trap,
    bigchef,
    freeze,
    set_fw_motion,
    dash_normal,
    atk_nomrl,
    atk_range,
    dash_throw,
    throw_sign_s,
    throw_sign_l,
    throw_atk,
    dash_eat,
    eat_sign_s,
    eat_sign_l,
    eat_atk,
    summon,
    dm_throw,
    dm_eat,
};

/// The summoner's attacks; the think writes them to its flow as "AttackType".
enum class Em021AttackType
{
    THINK = 0,
    NORMAL_ATTACK = 100,
    NORMAL_COMBO = 110,
    RANGE_ATTACK = 200,
    THROW_ATTACK = 300,
    EAT_ATTACK = 400,
    EAT_SLASH = 410,
    SUMMON = 500,
};

/// What follows an attack; written to the flow as "ComboType".
enum class Em021ComboType
{
    NONE = 0,
    NORMAL_NORMAL = 11,
    NORMAL_THROW = 13,
    NORMAL_EAT = 14,
    RANGE_THROW = 23,
    RANGE_EAT = 24,
    EAT_NORMAL = 41,
    EAT_RAMGE = 42,
};

/// The three kinds of skeleton that it calls.
enum class Em021ZakoType
{
    DARK,
    LIGHT,
    ELETE,
};
