#pragma once

/// The spider's attacks; the think writes them to its flow as "AttackType".
enum class Em019AttackType
{
    DEFAULT = -1, ///< No attack reserved.
    PUNCH = 100,
    PUNCH_PUNCH = 101,
    SPIDER_CATCH = 200,
    BREATH = 300,
    BOMB_ATTACK = 400,
    GROW_BOMB = 500,
    BIRTH_ATTACK = 600,
};

/// The states of the spider's flow that its code shifts to or tests, by their names there.
enum class Em019State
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
    escape_catch,
    catch_sign_s,
    catch_sign_l,
    catch_atk_s,
    catch_atk_l,
    dm_catch_sign,
    birth_atk_catch,
    escape_breath,
    breath_sign_s,
    breath_sign_l,
    breath_atk,
    dm_breath_sign,
    escape_bomb,
    bomb_atk,
    grow_bomb,
    avoid,
    avoid_catch,
    avoid_breath,
    birth_atk,
    birth_atk_2,
};
