/*
 * Holds the data of one attack as plain public fields with defaults, so a record only has to state
 * what differs from an ordinary small slash. The enums come first and give the fields their
 * choices; the fields follow in groups for hit stop, targeting, reactions, presentation and power.
 * There is no logic here: the record neither checks its values nor keeps related fields
 * consistent. The reaction enums share one numbering, which lets a narrow choice for a shrink, a
 * blow or a boss be turned into the full DAMAGE_REACTION by its number.
 */
#pragma once

#include "battle/framework/records/SkillInfo.h"
#include "battle/presentation/effect/VfxGeneratorTypes.h"
#include "core/Core.h"

// Forward declarations are enough because the class only holds Shared pointers to these two.
class CameraSequence;
class QuakeSequence;

/// One attack as a collision shape carries it: power, reactions, hit stop, effects and sound.
class AttackParam : public engine::Asset
{
public:
    // The full set of reactions, numbered in blocks: 100 for shrinks, 200 for blows, 250 for
    // knockdowns, 300 for the special cases, 400 for ailments and 500 for weakness. The narrower
    // enums below repeat these numbers, so a value changed here must be changed there too.
    enum class DAMAGE_REACTION
    {
        NONE = 0,
        SHRINK = 100,
        SHRINK_F = 101,
        SHRINK_B = 102,
        SHRINK_R = 103,
        SHRINK_L = 104,
        NONE_105 = 105,
        NONE_106 = 106,
        NONE_107 = 107,
        NONE_108 = 108,
        NONE_109 = 109,
        BODY_BLOWN = 200,
        PRESS_BLOWN = 201,
        ROLLING_BLOWN = 202,
        KIRIMOMI = 203,
        WALL_BLOWN = 204,
        HEAD_BLOWN_1 = 205,
        HEAD_BLOWN_2 = 206,
        HEAD_BLOWN_3 = 207,
        GROUND_BLOWN_1 = 208,
        GROUND_BLOWN_2 = 209,
        MIDDLE_BLOWN = 210,
        DRILL_BLOWN = 211,
        SPIN_BLOWN = 212,
        DOWN_BLOWN = 213,
        NONE_214 = 214,
        HEAD_KNOCKDOWN = 250,
        ROLLING_KNOCKDOWN = 251,
        MOVE_ATTACK = 300,
        TRAP = 301,
        BIGCHEF = 302,
        STUN = 400,
        BURNING = 401,
        FREEZE = 402,
        POISON = 403,
        WEAK = 500,
        WEAK_ELEMENT = 501,
    };

    // The part of DAMAGE_REACTION that a shrink may choose. SHRINK_R is 103 in both, so converting
    // through the number keeps the meaning.
    enum class DAMAGE_SHRINK
    {
        NONE = 0,
        SHRINK = 100,
        SHRINK_F = 101,
        SHRINK_B = 102,
        SHRINK_R = 103,
        SHRINK_L = 104,
        MOVE_ATTACK = 300,
        TRAP = 301,
        BIGCHEF = 302,
    };

    // The part of DAMAGE_REACTION that a blow may choose: KIRIMOMI is 203 in both. The knockdowns
    // at 250 and 251 are left out.
    enum class DAMAGE_BLOWN
    {
        NONE = 0,
        BODY_BLOWN = 200,
        PRESS_BLOWN = 201,
        ROLLING_BLOWN = 202,
        KIRIMOMI = 203,
        WALL_BLOWN = 204,
        HEAD_BLOWN_1 = 205,
        HEAD_BLOWN_2 = 206,
        HEAD_BLOWN_3 = 207,
        GROUND_BLOWN_1 = 208,
        GROUND_BLOWN_2 = 209,
        MIDDLE_BLOWN = 210,
        DRILL_BLOWN = 211,
        SPIN_BLOWN = 212,
        DOWN_BLOWN = 213,
        MOVE_ATTACK = 300,
        TRAP = 301,
        BIGCHEF = 302,
    };

    // Bosses have no directional shrinks, but a shrink can be raised to BODY_BLOWN, with the same
    // 200 as in the full set.
    enum class BOSS_SHRINK
    {
        NONE = 0,
        SHRINK = 100,
        BODY_BLOWN = 200,
        MOVE_ATTACK = 300,
        TRAP = 301,
        BIGCHEF = 302,
    };

    enum class BOSS_BLOWN
    {
        NONE = 0,
        BODY_BLOWN = 200,
        MOVE_ATTACK = 300,
        TRAP = 301,
        BIGCHEF = 302,
    };

    // Zero names no enumerator here, so a zero-filled value is not a valid choice; the field below
    // starts at HEAD_KNOCKDOWN instead.
    enum class BOSS_KNOCKDOWN
    {
        HEAD_KNOCKDOWN = 250,
        ROLLING_KNOCKDOWN = 251,
    };

    // From here on the enums take their numbers from position, so an enumerator inserted in the
    // middle renumbers those after it.
    enum class HIT_DIRECTION
    {
        BLOW_FORWARD,
        BLOW_SPREAD,
        BLOW_MIDDLE,
        BLOW_NONE,
    };

    enum class HIT_CENTER
    {
        UNIT_POS,
        COLLISION_CENTER,
    };

    enum class HIT_RANGE
    {
        CLOSE,
        LONG,
    };

    enum class HIT_ORIENTATION
    {
        DIRECTIONAL,
        WIDE,
        POINT,
    };

    enum class HIT_WEAK
    {
        PRIOR,
        NOT_PRIOR,
    };

    // Not interchangeable with HIT_CENTER by number: COLLISION_CENTER is 2 here and 1 there.
    enum class GUARD_TYPE
    {
        NO_GUARD,
        UNIT_POS,
        COLLISION_CENTER,
        PARENT_POS,
        FORCE_GUARD,
        HIT_NORMAL,
    };

    enum class VFX_HIT_BASE
    {
        NONE,
        BASE_HIT_S,
        BASE_HIT_L,
    };

    enum class VFX_HIT
    {
        NONE,
        SLASH_S,
        SLASH_L,
        SPEAR_S,
        SPEAR_L,
        MAGIC_S,
        MAGIC_L,
        BRAVE_NORMAL,
    };

    // The same names and numbers as VFX_HIT from 0 to 6, without BRAVE_NORMAL, which is 7 there.
    enum class VFX_HIT_NEW
    {
        NONE,
        SLASH_S,
        SLASH_L,
        SPEAR_S,
        SPEAR_L,
        MAGIC_S,
        MAGIC_L,
    };

    enum class VFX_BLOOD
    {
        NONE,
        BLOOD,
    };

    enum class VFX_ELEMENT_HIT
    {
        NONE,
        NEUTRAL,
        FIRE,
        WATER,
        WOOD,
        LIGHT,
        DARK,
    };

    enum class VFX_SPARK
    {
        NONE,
        SPARK_S,
        SPARK_M,
        SPARK_L,
    };

    enum class VFX_HIT_DISP_POS
    {
        DEFAULT,
        HIT_POS,
        TRANS,
    };

    enum class VFX_HIT_ROTATE
    {
        DEFAULT,
        FACE_FRONT,
        ATTACH_ROTATE_Y,
    };

    // HIT_POS and TRANS have the same numbers as in VFX_HIT_DISP_POS, 1 and 2, but position and
    // attachment are chosen separately.
    enum class VFX_HIT_ATTACH
    {
        NONE,
        HIT_POS,
        TRANS,
    };

    enum class HIT_STOP_DELTA_TYPE
    {
        EACH,
        WORLD,
        ME,
        OTHER,
    };

    enum class HIT_STOP_MASTER_DELTA_TIME_COUNT
    {
        NO_COUNT,
        COUNT,
    };

    /// Overrides a reaction's speed and time when they are not zero.
    struct CustomBlowParam
    {
        // Zero keeps the reaction's own speed, so a speed of exactly zero cannot be requested
        // here.
        float Speed = 0;
        float Time = 0;
        // A rate whose default is 1; the rule that zero keeps the original covers only the two
        // fields above.
        float MotionSpeedRangeRate = 1;
    };

    std::string AttackName;
    // This and the switches below start false, so a new record is enabled and carries no
    // restriction until one is set.
    bool Disable = false;
    std::string Comment;
    bool FriendHit = false;
    bool NoKill = false;
    bool NoBreakMyIce = false;
    bool NoBreakIce = false;
    bool NoSpin = false;
    bool NoSmash = false;
    bool NoBuff = false;
    bool NoHitDie = false;
    float TemporarySuperArmorTime = 0;
    bool RemoveTemporarySuperArmor = false;

    // Hit stop; times are in 1/60 s frames.
    float HitStopTimer = 0;
    // Counted in frames like the other times of this group: 30 is half a second.
    float HitSlowTimer = 0;
    // A speed and not a time, so the frame unit does not apply to it; the default is 1.
    float HitSlowSpeed = 1;
    bool HitStopSyncParent = false;
    // In frames as well: 3 is 0.05 s.
    float HitDelay = 0;
    HIT_STOP_DELTA_TYPE HitStopDeltaType = HIT_STOP_DELTA_TYPE::EACH;
    HIT_STOP_MASTER_DELTA_TIME_COUNT HitStopMasterDeltaTimeCount = HIT_STOP_MASTER_DELTA_TIME_COUNT::NO_COUNT;

    // What the attack hits, and from where.
    float MultiHit = 0;
    int MultiHitDecreaseRate = 0;
    bool KantsuCheck = false;
    bool HitSelf = false;
    HIT_DIRECTION HitDir = HIT_DIRECTION::BLOW_FORWARD;
    float HitSpreadRate = 0;
    float HitAngle = 0;
    float HitAngleRandom = 0;
    HIT_ORIENTATION Orientation = HIT_ORIENTATION::DIRECTIONAL;
    HIT_CENTER HitCenter = HIT_CENTER::UNIT_POS;
    // Differs from HitCenter above, which starts at UNIT_POS; changing one does not move the
    // other.
    GUARD_TYPE GuardType = GUARD_TYPE::COLLISION_CENTER;
    HIT_RANGE Range = HIT_RANGE::CLOSE;
    bool GoThrough = false;
    HIT_WEAK HitWeak = HIT_WEAK::PRIOR;
    bool HitCheck = false;

    // Reactions of the target.
    bool BlowContact = false;
    bool BlowPush = false;
    int Blow = 0;
    // A record holds a shrink and a blown reaction side by side, each with a default, and does not
    // itself choose between them.
    DAMAGE_SHRINK ShrinkReaction = DAMAGE_SHRINK::SHRINK;
    DAMAGE_BLOWN BlownReaction = DAMAGE_BLOWN::BODY_BLOWN;
    bool DoNotDisturbOthersDamage = false;
    bool NotBlownAlongWall = false;
    CustomBlowParam CustomShrink;
    CustomBlowParam CustomBlow;
    // Bosses have their own copy of the reaction settings with narrower enums, so a change to the
    // fields above does not reach them.
    int BossBlow = 0;
    BOSS_SHRINK BossShrinkReaction = BOSS_SHRINK::SHRINK;
    BOSS_BLOWN BossBlownReaction = BOSS_BLOWN::BODY_BLOWN;
    BOSS_KNOCKDOWN BossKnockDownReaction = BOSS_KNOCKDOWN::HEAD_KNOCKDOWN;
    CustomBlowParam BossCustomShrink;
    CustomBlowParam BossCustomBlow;
    CustomBlowParam BossCustomKnockDown;
    float RefrectRate = 0;

    // Presentation.
    Shared<CameraSequence> Camera;
    // The defaults already give a small base hit, a small slash, blood and a small spark. An
    // attack without visible effects must set each of these to NONE.
    VFX_HIT_BASE VfxHitBase = VFX_HIT_BASE::BASE_HIT_S;
    VFX_HIT VfxHit = VFX_HIT::SLASH_S;
    VFX_ELEMENT_HIT VfxElementHit = VFX_ELEMENT_HIT::NONE;
    VFX_BLOOD VfxHitBlood = VFX_BLOOD::BLOOD;
    VFX_SPARK VfxSpark = VFX_SPARK::SPARK_S;
    bool VfxArrowStick = false;
    std::string VfxName;
    bool VfxLowGraphicsLevel = true;
    bool VfxMiddleGraphicsLevel = true;
    VFX_HIT_DISP_POS VfxHitDispPos = VFX_HIT_DISP_POS::DEFAULT;
    VFX_HIT_ROTATE VfxHitRotate = VFX_HIT_ROTATE::DEFAULT;
    VFX_HIT_ATTACH VfxHitAttach = VFX_HIT_ATTACH::NONE;
    Vec3 VfxHitRotationOffset{};
    float VfxScale = 1;
    std::string VfxGenName;
    float VfxGenDelay = 0;
    float VfxGenInterval = 10;
    // Negative by default, as is VfxGenDrawingNum below, so code that reads them must not take the
    // number as a length or count unchecked.
    float VfxGenDuration = -1;
    int VfxGenDrawingNum = -1;
    float VfxGenScale = 1;
    std::string VfxGenAttachJoint;
    Vec3 VfxRotationRandom{};
    VfxGeneratorTypes::CONDITION VfxGenCondition = VfxGeneratorTypes::CONDITION::KEEP;
    VfxGeneratorTypes::LOW_GRAPHICS_TYPE VfxGenLowGraphicsLevel = VfxGeneratorTypes::LOW_GRAPHICS_TYPE::HALF;
    VfxGeneratorTypes::LOW_GRAPHICS_TYPE VfxGenMiddleGraphicsLevel = VfxGeneratorTypes::LOW_GRAPHICS_TYPE::HALF;
    std::string SeName;
    float SimultaneousHitDelaySe = 0;

    // Power.
    SkillInfo::SKILL_ID SkillId = SkillInfo::NONE;
    int AttackValue = 0;
    // The default of 100 is the whole amount, 150 one and a half times as much.
    int AttackRate = 100; ///< Per cent.
    int StunValue = 0;
    int BurningValue = 0;
    int FreezeValue = 0;
    int PoisonValue = 0;
    int CriticalRate = 0;
    bool NoCritical = false;
    // Starts at -1, which keeps an unset rate distinct from an authored 0.
    int KnockDownRate = -1;
    bool IsAddWepStatusAilmentValue = false;

    // Optional like Camera, so it may be null.
    Shared<QuakeSequence> Quake;
    // Each entry is a complete AttackParam with its own reactions, effects and power, not a set of
    // differences from this one. The pool is empty by default, so check its size before indexing.
    std::vector<Shared<AttackParam>> AttackParamPool; ///< Alternatives that smashes and some shells swap in.
};
