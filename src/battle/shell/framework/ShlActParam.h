#pragma once

#include "battle/framework/act/PhysicsParam.h"
#include "core/Core.h"

class CameraSequence;
class CollisionSequence;
class QuakeSequence;
class SeSequence;
class ShlSequence;
class VfxSequence;

/// What a flow state tells its shell act. Acts only read it.
class ShlActParam
{
public:
    enum class TURN_MODE
    {
        NONE,
        VELOCITY,
        TARGET,
    };

    bool Busy = true;
    std::vector<Shared<VfxSequence>> BodyVfx; ///< These outlive the act.
    std::vector<Shared<VfxSequence>> ActionVfx;
    std::vector<Shared<SeSequence>> SE;
    std::vector<Shared<ShlSequence>> Shl;
    bool UpdateCollisionUID = false; ///< Units that were hit already can be hit again.
    Shared<::CollisionSequence> CollisionSequence;
    std::vector<Shared<QuakeSequence>> Quake;
    std::vector<Shared<CameraSequence>> Camera;
    PhysicsParam ActionPhysicsParam;
    float Timeout = 600; ///< In 1/60 s frames; 0 leaves the running time-out alone.
    TURN_MODE TurnTo = TURN_MODE::VELOCITY;
    bool ResetElapsedTime = true;
    bool Kill = false; ///< Marks the shell dead, so that the next turn change erases it.
    bool AlongWall = false;
    float LimitAngle = 0; ///< The steepest wall contact, in degrees, that becomes a slide.

    // Free values; each act class gives them their meaning.
    int int0 = 0;
    int int1 = 0;
    int int2 = 0;
    int int3 = 0;
    float float0 = 0;
    float float1 = 0;
    float float2 = 0;
    float float3 = 0;
    std::vector<Shared<::CollisionSequence>> CollisionSequencePool;
};
