/*
 * Registers the act parameter records and their enums for reflection, and holds the record shared
 * by acts that start without one. The lists repeat names declared in the headers, so a field or
 * enum value that is added, renamed or removed there has to be changed here as well.
 */
#include "battle/framework/act/ActionParam.h"

#include "battle/collision/shape/CollisionAssets.h"
#include "battle/framework/act/FsmComponentActionState.h"
#include "battle/player/weapon/WepVfxSequence.h"
#include "battle/presentation/sequence/Sequences.h"
#include "battle/shell/framework/ShlSequence.h"

REFLECT_ENUM(ActionParam::TURN_MODE, NONE, TARGET, VELOCITY, DAMAGE_DIR, INV_TARGET, INV_VELOCITY, INV_DAMAGE_DIR,
             INPUT_DIR, SCR_NORMAL, DAMAGE_2WAY, DAMAGE_4WAY, TARGET_ONCE, TARGET_UNIT, TARGET_UNIT_ONCE);
REFLECT_ENUM(ActionParam::PUSH_TYPE, NORMAL, STRAIGHT);
REFLECT_ENUM(ActionParam::PUSH_GROUP, DEFAULT, OM_ONLY);
REFLECT_ENUM(ActionParam::BG_PUSH_TYPE, NORMAL, STRAIGHT, DISABLE);
REFLECT_ENUM(ActionParam::LAND_TYPE, LAND, AIR);
REFLECT_ENUM(ActionParam::ACTION_TYPE, NONE, MOVE, ATTACK, SHRINK, BLOWN, GUARD);
REFLECT_ENUM(ActionParam::HOMING_TYPE, DEFAULT, HOMING, NONE);
REFLECT_ENUM(ActionParam::SYNC_TYPE, NONE, SYNC_CHANGE_TURN, SYNC_FSM_STATE);
REFLECT_ENUM(ActionParam::PUSH_WEIGHT_TYPE, WEIGHTED, EVEN);

REFLECT(PhysicsParam, void,
        FIELDS(SpeedXZ, SpeedY, Acceleration, Gravity, Friction, Reflection, AngularVelocity, AngularFriction,
               SpinAngularVelocityMin, SpinAngularVelocityMax));
REFLECT(ActionParam::MotionClip, void, FIELDS(MotionName, Frame, SkipSameMotion, WaitPrevMotionEnd));
// The two optional fields are the single pointers of the record, which may stay null; a null
// CollisionSequence leaves the motion's own in use.
REFLECT(ActionParam::MotionParam, void, FIELDS(Motion, Vfx, SE, Quake, Flash, Slow),
        OPTIONAL_FIELDS(CollisionSequence, WeaponVfx));
REFLECT(ActionParam::RouteParam, void, FIELDS(MoveDistance, AttackRange, WeaponRange));
// The second FIELDS list continues the first, and both describe the same record. The free values
// are split between them: int0 closes the first list and int1 opens the second.
REFLECT(ActionParam, void,
        FIELDS(Motion0, Motion1, Motion2, Motion3, StandbyVFX, StopBodyVFX, NoFlickVFX, VfxGenName, VfxGenDelay,
               VfxGenInterval, VfxGenDuration, VfxGenDrawingNum, VfxGenAttachJoint, VfxGenScale, VfxGenRotationMode,
               VfxGenRotationRandom, VfxGenCondition, VfxGenLowGraphicsLevel, VfxGenMiddleGraphicsLevel, Busy,
               SyncChangeTurn, LandType, ActionType, PushType, PushGroup, PushWeightRate, PushWeightType, BgPushType,
               Timeout, DamageDisp, DamageDispDelayTime, ResetBlown, DamageOff, ActionPhysicsParam, Route, TurnTo,
               DispRotationInterSpeed, AngleAssistWall, LimitAngleAssistWall, AlongWall, LimitAngleAlongWall,
               HomingType, HomingRange, Camera, FocusStage, Shl, BgColor, DamageCollisionOff, SuperArmor,
               NoSuperArmorHitEffect, SuperArmorDieReaction, TemporarySuperArmor, SuperArmorTimer, DispWeapon,
               JointCrush, HeightScale, PositionBias, noFreeze, DisableSequenceUpdate, int0),
        FIELDS(int1, int2, int3, float0, float1, float2, float3, bool0, bool1, bool2, bool3, VfxPool,
               CollisionSequencePool));
// Registered with engine::Asset as its base, unlike the plain records above, which have none. It
// pairs the name of an act with the record for it.
REFLECT(FsmComponentActionState, engine::Asset, FIELDS(ActionName, ActParam));

// Built on the first call and then kept, so every caller gets the same record, filled with the
// header's initial values such as Timeout 0 and LandType LAND. Writing to it would change the
// settings of all acts that share it.
const Shared<ActionParam>& ActionParam::Default()
{
    static const Shared<ActionParam> defaults = New<ActionParam>();
    return defaults;
}
