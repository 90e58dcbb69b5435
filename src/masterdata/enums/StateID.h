#pragma once

#include "core/Core.h"

/// The status ailments, and how menus show them.
class StateID
{
public:
    /// Those below RESIST_MAX build up in a gauge and can be resisted; the values index those gauges.
    enum STATE : int
    {
        NONE = 0,
        STUN,
        BURNING,
        FREEZE,
        POISON,
        RESIST_MAX = 5,
        FREEZE_STEP1 = 5,
        FREEZE_STEP2,
        TRAP,
        BIGCHEF,
        SPIDERWEB,
        DEADLY_POISON,
        KOKUEN,
        MAX,
    };

    static std::string GetString(STATE state);
    static engine::Color GetColor(STATE state);
};
