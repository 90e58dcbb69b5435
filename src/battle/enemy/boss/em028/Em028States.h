#pragma once

/// The situations of the slime-birthing boss; its flow decides by its own parameters, so nothing writes them yet.
enum class Em028Situation
{
    IDLE = 1000,
    MOVE = 1001,
    ATTACK = 1002,
    SKILL1 = 1003,
    SKILL2 = 1004,
};

/// The states of the slime-birthing boss's flow that its code knows, by their names there.
enum class Em028State
{
    Unlisted = -1,
    fw,
    down_fw,
    getup,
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
    trap,
    bigchef,
    freeze,
};
