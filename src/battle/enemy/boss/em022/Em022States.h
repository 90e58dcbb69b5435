#pragma once

/// The golem's attacks. The think keeps the next one in the golem's `AttackType` and hands it to its flow.
enum class Em022AttackType
{
    DEFAULT = -1,
    THINK = 0,
    THINK_NORMAL_ATTACK = 1,
    THINK_SPCIAL_ATTACK = 2,
    PUNCH = 100,
    PUNCH_PUNCH = 110,
    PUNCH_PILE = 130,
    PUNCH_MINE = 140,
    DRILL = 200,
    DRILL_PILE = 230,
    DRILL_MINE = 240,
    PILE = 300,
    MINE = 400,
    MINE_PILE = 420,
    MINE_BEAM = 450,
    BEAM = 500,
};

/// The chains that the golem's flow plays as one attack.
enum class Em022ComboType
{
    NONE = 0,
    PUNCH_PUNCH = 11,
    PUNCH_PILE = 13,
    DRILL_MINE = 24,
    MINE_PILE = 42,
    MINE_BEAM = 45,
};

/// The golem's four limbs, and the ring on its hip; the limbs' names are also their bones' names.
enum class Em022Limbs
{
    R_Arm,
    L_Arm,
    R_Leg,
    L_Leg,
    Ring,
    NUM,
};

/// One bit per limb unit that is still alive.
struct Em022LimbUnitFlag
{
    enum : int
    {
        R_ARM = 1,
        L_ARM = 2,
        R_LEG = 4,
        L_LEG = 8,
    };
};

/// One bit per limb that is off the body, and one for the hip ring that shows while both legs are.
struct Em022LimbRendererFlag
{
    enum : int
    {
        R_ARM = 1,
        L_ARM = 2,
        R_LEG = 4,
        L_LEG = 8,
        RING = 16,
    };
};

/// The shape of the beam's zigzag.
enum class Em022BeamType
{
    M,
    N,
};

/// The states of the golem's flow that its code shifts to or tests, by their names there.
enum class Em022State
{
    Unlisted = -1,
    fw,
    down_fw,
    getup,
    think,
    dash_l,
    atk,
    dm_f,
    dm_heavy,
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
    final_mode_demo,
    getup_unite,
    unite_shrink,
    punch,
    move_drill,
    drill_s,
    drill_l_stay,
    drill_l_move,
    drill_e,
    move_pile,
    pile_sign_s,
    pile_sign_l,
    pile_atk,
    dm_pile,
    land_mine,
    beam_sign_s,
    beam_sign_l,
    beam_atk,
    dm_beam,
};

/// The states of a limb's flow.
enum class Em022LimbState
{
    Unlisted = -1,
    idle,
    appear,
    appear_die,
    down_fw,
    dm_bound,
    atk,
    trap,
    freeze,
    bigchef,
};
