#pragma once

/// A battle task that multiplies event points.
enum class RAID_BONUS_ORDER_TYPE
{
    NONE = 0,
    COMBO,
    SMASH,
    DAMAGE,
    BACK_ATTACK,
    USE_MAGIC,
    KILL_ONCE,
    AILMENT,
    BOSS_DOWN,
    WEAK_POINT,
};

/// Whose points earn a reward: the player's own, or everybody's together.
enum class RAID_POINT_REWARD_TYPE
{
    PERSONAL = 1,
    GLOBAL,
};

/// The leagues of a ranking event.
enum class RANKING_LEAGUE
{
    NONE = 0,
    C,
    B,
    A,
    S,
    TOP30 = 9,
};

/// The mark on a character that earns an event bonus.
enum class BONUSICON_TYPE
{
    NONE = 0,
    GREEN,
    ORANGE,
};
