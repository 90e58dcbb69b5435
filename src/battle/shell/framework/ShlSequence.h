#pragma once

#include "core/Core.h"

class ShlSetup;

/// One shell that an act spawns: which, when and where.
class ShlSequence
{
public:
    /// Where a player's own shells face; all others face as their spawner does.
    enum class TURN_TO
    {
        INPUT_DIR,
        NONE,
    };

    enum class CREATE_TYPE
    {
        NEVER,
        IMMEDIATE,
        ON_HIT,
        ON_HIT_CHECK,
    };

    /// What happens to the shell when its spawner ends.
    enum class KILL_TYPE
    {
        KEEP,
        KILL,
    };

    /// Whether the end of a character's act cancels a spawn that is still waiting.
    enum class STOP_TYPE
    {
        NEVER,
        CHANGE_ACT,
    };

    Shared<::ShlSetup> ShlSetup;
    float Delay = 0; ///< In frames of the parent unit's own time.
    std::vector<int> IntParam;
    std::string Joint; ///< Empty means the spawner's position.
    Vec3 Position{};   ///< An offset in the frame of the spawn rotation.
    Vec3 Rotation{};   ///< Euler angles.
    TURN_TO TurnTo = TURN_TO::INPUT_DIR;
    CREATE_TYPE CreateType = CREATE_TYPE::IMMEDIATE;
    KILL_TYPE KillType = KILL_TYPE::KEEP;
    STOP_TYPE StopType = STOP_TYPE::NEVER;
};
