#pragma once

/// What the shield knight has decided to do; its flow reads this as "SituationId".
enum class Em007Situation
{
    IDLE = 1000,
    MOVE = 1001, ///< Dashes at the target and strikes.
    ATTACK = 1002,
    BACKJUMP = 1003,
    SKILL1 = 1004, ///< The sword throw.
    SKILL2 = 1005, ///< The shield throw.
    ATTACK_DASH = 1006,
    PICKUP = 1007, ///< Runs to the dropped shield and takes it up.
    SKILL3 = 1008, ///< The thunder circle of the light knight.
    SKILL3_MOVE = 1009,
    SP_CHARGE = 1010,
};

/// The states of the shield knight's flow that its code knows, by their names there.
enum class Em007State
{
    Unlisted = -1,
    fw,
    fw_noshield,
    down_fw,
    getup,
    getup_noshield,
    think,
    dash_l,
    dash_l_anger,
    dash_l_noshield,
    atk,
    jump_s,
    jump_l,
    jump_e,
    atk_dash_l,
    atk_dash_e,
    pickup_dash,
    pickup,
    sp01_sign_s,
    sp01_sign_l,
    sp01_atk_s,
    sp01_atk_l,
    sp01_atk_e,
    sp01_dmg,
    sp01_guard,
    sp02_rotate,
    sp02_sign_s,
    sp02_sign_l,
    sp02_atk_s,
    sp02_atk_l,
    sp02_atk_e,
    sp02_dmg,
    light_think,
    charge,
    sp_charge,
    light_atk,
    light_atk_dash_l,
    light_atk_dash_e,
    light_dash_l_noshield,
    light_dash_l,
    light_dash_l_anger,
    light_jump_s,
    light_jump_l,
    light_jump_e,
    sp03_move,
    sp03_sign_s,
    sp03_sign_l,
    sp03_atk,
    sp03_dmg,
    dm_guard,
    dm_f,
    dm_f_noshield,
    dm_heavy,
    dm_heavy_noshield,
    dm_blow_head,
    dm_bound,
    dm_shield,
    trap,
    bigchef,
    freeze,
    dm_blow_roll_s,
    dm_blow_roll_l,
    dm_blow_roll_bound,
    dm_blow_roll_e,
    dm_blow_roll_getup,
    getup_to_die,
    getup_to_die_noshield,
    dead,
    dead_bound,
    dead_fw,
};

/// How the light knight charges and drains its thunder.
enum class Em007PointType
{
    DOWN,
    SHIELD_BREAK,
    WEAK_HIT,
    SHIELD_HIT,
    TURN_ENTER,
    SP,
    ENEMY_DAMAGE,
    PLAYER_DAMAGE,
    MAX,
};

/// The counters that the light think keeps; ALL selects every one.
enum class Em007Count
{
    NORMAL_ATTACK,
    THUNDERLV3,
    TURN,
    THUNDER_BREAK,
    ALL,
};

/// The plan bits of the light think and its charges.
namespace EM007LIGHT_FLAGS
{
inline constexpr int SP01 = 1;
inline constexpr int SP_CHARGE = 2;
inline constexpr int SP_CHARGE_LV3 = 4;
inline constexpr int SP03 = 8;
inline constexpr int THUNDER_LV3 = 16;
inline constexpr int THUNDER_LV0 = 32;
inline constexpr int THRUST = 64;
inline constexpr int BACK_JUMP = 128;
inline constexpr int PICKUP = 256;
inline constexpr int SP_CHARGE_LV3_2 = 512;
inline constexpr int SP03_LV3 = 1024;
} // namespace EM007LIGHT_FLAGS
