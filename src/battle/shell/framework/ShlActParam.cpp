/*
 * Lists for reflection the fields of the act parameters and of the flow state that carries them,
 * so a field renamed or removed in the class must be changed here too; CollisionSequence alone is
 * optional.
 */
#include "battle/shell/framework/ShlActParam.h"

#include "battle/collision/shape/CollisionAssets.h"
#include "battle/presentation/sequence/Sequences.h"
#include "battle/shell/framework/FsmComponentShlState.h"
#include "battle/shell/framework/ShlSequence.h"

REFLECT_ENUM(ShlActParam::TURN_MODE, NONE, VELOCITY, TARGET);
REFLECT(ShlActParam, void,
        FIELDS(Busy, BodyVfx, ActionVfx, SE, Shl, UpdateCollisionUID, Quake, Camera, ActionPhysicsParam, Timeout,
               TurnTo, ResetElapsedTime, Kill, AlongWall, LimitAngle, int0, int1, int2, int3, float0, float1, float2,
               float3, CollisionSequencePool),
        OPTIONAL_FIELDS(CollisionSequence));
REFLECT(FsmComponentShlState, engine::Asset, FIELDS(ActionName, ShlParam));
