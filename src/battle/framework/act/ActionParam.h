/*
 * Holds the settings that a flow state passes to a character's act. A record goes in with
 * ActionManagerBase::SetAction, waits there with the request, and is handed to the act just before
 * its Init. It travels as a shared pointer and not as a copy, so a change made through one act
 * would show in every other act that holds the same record. The initial values below are what an
 * act sees for anything that its state leaves unset.
 */
#pragma once

#include "battle/framework/act/PhysicsParam.h"
#include "battle/presentation/effect/VfxGeneratorTypes.h"
#include "core/Core.h"

// Declarations are enough here because the records hold the sequences only through Shared
// pointers; code that looks inside a sequence includes its header.
class BgColorSequence;
class CameraSequence;
class CollisionSequence;
class FlashSequence;
class QuakeSequence;
class SeSequence;
class ShlSequence;
class SlowSequence;
class VfxSequence;
class WepVfxSequence;

/// What a flow state tells its character act: motions, presentation, physics and free values. Acts only read it.
class ActionParam
{
public:
    // The values of this and the other enums here are listed again in the REFLECT_ENUM lines of
    // ActionParam.cpp, so a new value must be added in both places.
    enum class TURN_MODE
    {
        NONE,
        TARGET,
        VELOCITY,
        DAMAGE_DIR,
        INV_TARGET,
        INV_VELOCITY,
        INV_DAMAGE_DIR,
        INPUT_DIR,
        SCR_NORMAL,
        DAMAGE_2WAY,
        DAMAGE_4WAY,
        TARGET_ONCE,
        TARGET_UNIT,
        TARGET_UNIT_ONCE,
    };

    enum class PUSH_TYPE
    {
        NORMAL,
        STRAIGHT,
    };

    enum class PUSH_GROUP
    {
        DEFAULT,
        OM_ONLY,
    };

    enum class BG_PUSH_TYPE
    {
        NORMAL,
        STRAIGHT,
        DISABLE,
    };

    enum class LAND_TYPE
    {
        LAND,
        AIR,
    };

    // A plain category of act. It is unrelated to the template parameter ACTION_TYPE of
    // ActionManagerBase, which stands for an act class.
    enum class ACTION_TYPE
    {
        NONE,
        MOVE,
        ATTACK,
        SHRINK,
        BLOWN,
        GUARD,
    };

    // DEFAULT and not NONE is the initial value of HomingType, so a state that wants NONE must say
    // so. In TURN_MODE, ACTION_TYPE and SYNC_TYPE, NONE is what a fresh record holds.
    enum class HOMING_TYPE
    {
        DEFAULT,
        HOMING,
        NONE,
    };

    // Since a fresh record says NONE, a state that leaves SyncChangeTurn alone holds back the
    // change of turn for as long as its act runs.
    enum class SYNC_TYPE
    {
        NONE,
        SYNC_CHANGE_TURN,
        SYNC_FSM_STATE,
    };

    enum class PUSH_WEIGHT_TYPE
    {
        WEIGHTED,
        EVEN,
    };

    struct MotionClip
    {
        std::string MotionName;
        float Frame = 0;
        bool SkipSameMotion = false;
        bool WaitPrevMotionEnd = false;
    };

    /// A motion and the sequences that are keyed to it.
    struct MotionParam
    {
        MotionClip Motion;
        // The member has the same name as its type, so the type needs the leading :: here.
        // CollisionSequencePool further down does without it, because outside MotionParam the
        // plain name still means the class.
        Shared<::CollisionSequence> CollisionSequence; ///< Replaces the motion's own.
        Shared<WepVfxSequence> WeaponVfx;
        // These are lists, so one motion can carry several sequences of each kind, while it has at
        // most one collision sequence and one weapon effect.
        std::vector<Shared<VfxSequence>> Vfx;
        std::vector<Shared<SeSequence>> SE;
        std::vector<Shared<QuakeSequence>> Quake;
        std::vector<Shared<FlashSequence>> Flash;
        std::vector<Shared<SlowSequence>> Slow;
    };

    struct RouteParam
    {
        float MoveDistance = 0;
        float AttackRange = 0;
        float WeaponRange = 0;
    };

    /// The record of an act that starts without one.
    static const Shared<ActionParam>& Default();

    // Reactions use the four motions as front, back, right and left.
    MotionParam Motion0;
    MotionParam Motion1;
    MotionParam Motion2;
    MotionParam Motion3;
    bool StandbyVFX = true;
    bool StopBodyVFX = false;
    bool NoFlickVFX = false;

    std::string VfxGenName;
    float VfxGenDelay = 0;
    float VfxGenInterval = 10;
    float VfxGenDuration = -1;
    int VfxGenDrawingNum = -1;
    std::string VfxGenAttachJoint;
    float VfxGenScale = 1;
    VfxGeneratorTypes::ROTATION_MODE VfxGenRotationMode = VfxGeneratorTypes::ROTATION_MODE::LOCAL;
    Vec3 VfxGenRotationRandom{};
    VfxGeneratorTypes::CONDITION VfxGenCondition = VfxGeneratorTypes::CONDITION::KEEP;
    // The low and the middle graphics level are set separately, though both start at HALF;
    // changing one leaves the other as it is.
    VfxGeneratorTypes::LOW_GRAPHICS_TYPE VfxGenLowGraphicsLevel = VfxGeneratorTypes::LOW_GRAPHICS_TYPE::HALF;
    VfxGeneratorTypes::LOW_GRAPHICS_TYPE VfxGenMiddleGraphicsLevel = VfxGeneratorTypes::LOW_GRAPHICS_TYPE::HALF;

    bool Busy = true;
    SYNC_TYPE SyncChangeTurn = SYNC_TYPE::NONE; ///< A turn changes only once no unit's act says NONE.
    LAND_TYPE LandType = LAND_TYPE::LAND;
    ACTION_TYPE ActionType = ACTION_TYPE::NONE;
    PUSH_TYPE PushType = PUSH_TYPE::NORMAL;
    PUSH_GROUP PushGroup = PUSH_GROUP::DEFAULT;
    float PushWeightRate = 1;
    PUSH_WEIGHT_TYPE PushWeightType = PUSH_WEIGHT_TYPE::WEIGHTED;
    BG_PUSH_TYPE BgPushType = BG_PUSH_TYPE::NORMAL;
    float Timeout = 0; ///< In 1/60 s frames; 0 is none.
    bool DamageDisp = false;
    // Mind the unit, which differs from that of Timeout: half a second is 0.5 here and 30 there.
    float DamageDispDelayTime = 0; ///< In seconds.
    bool ResetBlown = false;
    bool DamageOff = false;
    // Held by value, so each record has physics settings of its own, unlike the sequences, which
    // records can share.
    PhysicsParam ActionPhysicsParam;
    RouteParam Route;
    TURN_MODE TurnTo = TURN_MODE::NONE;
    float DispRotationInterSpeed = 30;

    bool AngleAssistWall = false;
    float LimitAngleAssistWall = 0;
    bool AlongWall = false;
    float LimitAngleAlongWall = 0;
    HOMING_TYPE HomingType = HOMING_TYPE::DEFAULT;
    float HomingRange = 0;

    std::vector<Shared<CameraSequence>> Camera;
    bool FocusStage = false;
    std::vector<Shared<ShlSequence>> Shl;
    std::vector<Shared<BgColorSequence>> BgColor;

    bool DamageCollisionOff = false;
    bool SuperArmor = false;
    bool NoSuperArmorHitEffect = false;
    // The one switch in this group that starts on; a state has to clear it explicitly.
    bool SuperArmorDieReaction = true;
    bool TemporarySuperArmor = false;
    // Neither the initial -1 nor 0 sets an end.
    float SuperArmorTimer = -1; ///< When positive, the armour ends after that many frames.
    bool DispWeapon = true;
    bool JointCrush = false;
    bool HeightScale = false;
    bool PositionBias = false;
    bool noFreeze = false;
    bool DisableSequenceUpdate = false;

    // Free values; each act class gives them their meaning.
    int int0 = 0;
    // A slot's meaning holds for one act class only. Changing how an act reads a slot changes
    // every state that starts this act, and pointing a state at another act means setting its
    // slots anew.
    int int1 = 0;
    int int2 = 0;
    int int3 = 0;
    float float0 = 0;
    float float1 = 0;
    float float2 = 0;
    float float3 = 0;
    bool bool0 = false;
    bool bool1 = false;
    bool bool2 = false;
    bool bool3 = false;
    std::vector<std::string> VfxPool;
    std::vector<Shared<CollisionSequence>> CollisionSequencePool;
};
