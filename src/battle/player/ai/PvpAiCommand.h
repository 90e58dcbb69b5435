#pragma once

#include <string>

/// The target that an arena tactic prefers.
enum class PVP_AI_COMMAND
{
    NONE,
    LOW_HP,
    HIGH_HP,
    NEAR,
    FAR,
    SAME_AS_PREV,
    SAME_AS_NEXT,
    PREV_PLAYER,
    NEXT_PLAYER,
};

/// The skill slot that an arena tactic fixes.
enum class PVP_SELECTED_SKILL
{
    NONE,
    SKILL1,
    SKILL2,
    SKILL3,
    SKILL4,
};

/// The labels of the tactics menu.
struct PvpAiCommandHelper
{
    static std::string ToString(PVP_AI_COMMAND command);
};
