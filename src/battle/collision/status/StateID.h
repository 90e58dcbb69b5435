#pragma once

#include "core/Core.h"

#include <string>

/// The status ailments.
class StateID
{
public:
    enum class STATE
    {
        NONE,
        STUN,
        BURNING,
        FREEZE,
        POISON,
        FREEZE_STEP1,
        FREEZE_STEP2,
        TRAP,
        BIGCHEF,
        SPIDERWEB,
        DEADLY_POISON,
        KOKUEN,
        MAX,
        /// The ailments below this one have a gauge that hits build up.
        RESIST_MAX = FREEZE_STEP1
    };

    static std::string GetString(STATE state);
    static engine::Color GetColor(STATE state);
};
