#pragma once

/// What the ice dragon has decided to do; its flow reads this as "SituationId".
enum class Em004Situation
{
    IDLE = 1000,
    MOVE = 1001,
    ATTACK = 1002,
    SKILL1 = 1003, ///< The tail attack.
    SKILL2 = 1004, ///< The ring attack, announced a turn ahead.
    TACKLE_AROUND_STAGE = 1005,
    EVENT_QUEST_HARD_SKILL1 = 1006,
    SKILL2_IMMEDIATE = 1007,
    PRISON_ROLL = 1050,
    PRISON_ROLL_MOVE = 1051,
    PUNISHMENT = 1052,
    WATER = 2002,
    WOOD = 2003,
};

/// The states of the ice dragon's flow that its code knows, by their names there.
enum class Em004State
{
    Unlisted = -1,
    fw,
    down_fw,
    getup,
    think,
    atk,
    sp01_atk,
    sp01_atk_hard,
    sp02_s,
    sp02_l,
    sp02_atk,
    sp02_atk_hard,
    sign_s,
    sign_l,
    MA_dash_l,
    MA_dash_e,
    MA_atk,
    dash_l,
    dash_e,
    dash_around_stage_l,
    dash_around_stage_e,
    dm_f,
    dm_heavy,
    dm_bound,
    dm_blow_head,
    dm_sign,
    dm_sp02_sign,
    dm_sp02_sign_weak,
    dm_sp02_sign_magic,
    freeze,
    trap,
    bigchef,
    dm_blow_roll_s,
    dm_blow_roll_l,
    dm_blow_roll_bound,
    dm_blow_roll_e,
    dm_blow_roll_getup,
    getup_to_die,
    dead,
    dead_fw,
    dead_bound,
    dm_dark_sign,
    dark_sign_l,
};
