#pragma once

/// The states of the wyvern's flow that its code shifts to or tests, by their names there.
enum class Em003State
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
    freeze_fall,
    dm_fall,
    fall_to_die,
    dm_spin,
    dm_breath,
    fly,
    land,
    dash_bite,
    bite_atk,
    spin_sign_s,
    spin_sign_l,
    spin_atk,
    dash_flap,
    flap_atk,
    breath_sign_s,
    breath_sign_l,
    breath_atk_water,
};

/// Its attacks: below zero on the ground, above it in the air. The think writes them to its flow as "AttackType".
enum class Em003AttackType
{
    BITE = -100,
    BITE_SPIN = -120,
    SPIN = -200,
    THINK = 0,
    FLAP = 100,
    FLAP_BREATH = 120,
    BREATH = 200,
};

/// What follows an attack; written to the flow as "ComboType".
enum class Em003ComboType
{
    BITE_SPIN = -12,
    NONE = 0,
    FLAP_BREATH = 12,
};
