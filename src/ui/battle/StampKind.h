#pragma once

/// The occasions for which the battle offers a list of stamps.
struct StampKind
{
    enum : int
    {
        NORMAL = 0,
        KILL_THE_LAST_ENEMY = 1,
        SMASH = 11,
        GET_RAINBOW_BOX = 12,
        GET_IT_RECOVERED = 13,
        DIED = 14
    };
};
