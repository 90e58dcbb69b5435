/*
 * Describes AttackParam to the engine's reflection: the names of its enums first, then the nested
 * CustomBlowParam, then the class itself with its fields. Numbers, types and defaults stay in the
 * header and only names are repeated here, so an enumerator or member added there does not enter
 * these lists by itself. CustomBlowParam has an entry of its own because several fields of
 * AttackParam are of that type.
 */
#include "battle/framework/act/AttackParam.h"

#include "battle/presentation/sequence/Sequences.h"

// A name's place in this list is not its value, because the header numbers the reactions with
// gaps: BODY_BLOWN stands at index 11 but equals 200.
REFLECT_ENUM(AttackParam::DAMAGE_REACTION, NONE, SHRINK, SHRINK_F, SHRINK_B, SHRINK_R, SHRINK_L, NONE_105, NONE_106,
             NONE_107, NONE_108, NONE_109, BODY_BLOWN, PRESS_BLOWN, ROLLING_BLOWN, KIRIMOMI, WALL_BLOWN, HEAD_BLOWN_1,
             HEAD_BLOWN_2, HEAD_BLOWN_3, GROUND_BLOWN_1, GROUND_BLOWN_2, MIDDLE_BLOWN, DRILL_BLOWN, SPIN_BLOWN,
             DOWN_BLOWN, NONE_214, HEAD_KNOCKDOWN, ROLLING_KNOCKDOWN, MOVE_ATTACK, TRAP, BIGCHEF, STUN, BURNING, FREEZE,
             POISON, WEAK, WEAK_ELEMENT);
// The names are a subset of DAMAGE_REACTION and carry the same numbers there, so a rename has to
// be made in both lists.
REFLECT_ENUM(AttackParam::DAMAGE_SHRINK, NONE, SHRINK, SHRINK_F, SHRINK_B, SHRINK_R, SHRINK_L, MOVE_ATTACK, TRAP,
             BIGCHEF);
REFLECT_ENUM(AttackParam::DAMAGE_BLOWN, NONE, BODY_BLOWN, PRESS_BLOWN, ROLLING_BLOWN, KIRIMOMI, WALL_BLOWN,
             HEAD_BLOWN_1, HEAD_BLOWN_2, HEAD_BLOWN_3, GROUND_BLOWN_1, GROUND_BLOWN_2, MIDDLE_BLOWN, DRILL_BLOWN,
             SPIN_BLOWN, DOWN_BLOWN, MOVE_ATTACK, TRAP, BIGCHEF);
REFLECT_ENUM(AttackParam::BOSS_SHRINK, NONE, SHRINK, BODY_BLOWN, MOVE_ATTACK, TRAP, BIGCHEF);
REFLECT_ENUM(AttackParam::BOSS_BLOWN, NONE, BODY_BLOWN, MOVE_ATTACK, TRAP, BIGCHEF);
// The one reaction enum without NONE: a boss knockdown is one of these two.
REFLECT_ENUM(AttackParam::BOSS_KNOCKDOWN, HEAD_KNOCKDOWN, ROLLING_KNOCKDOWN);
REFLECT_ENUM(AttackParam::HIT_DIRECTION, BLOW_FORWARD, BLOW_SPREAD, BLOW_MIDDLE, BLOW_NONE);
REFLECT_ENUM(AttackParam::HIT_CENTER, UNIT_POS, COLLISION_CENTER);
REFLECT_ENUM(AttackParam::HIT_RANGE, CLOSE, LONG);
REFLECT_ENUM(AttackParam::HIT_ORIENTATION, DIRECTIONAL, WIDE, POINT);
REFLECT_ENUM(AttackParam::HIT_WEAK, PRIOR, NOT_PRIOR);
// UNIT_POS and COLLISION_CENTER also occur in HIT_CENTER but with other numbers, since NO_GUARD
// comes first here.
REFLECT_ENUM(AttackParam::GUARD_TYPE, NO_GUARD, UNIT_POS, COLLISION_CENTER, PARENT_POS, FORCE_GUARD, HIT_NORMAL);
REFLECT_ENUM(AttackParam::VFX_HIT_BASE, NONE, BASE_HIT_S, BASE_HIT_L);
REFLECT_ENUM(AttackParam::VFX_HIT, NONE, SLASH_S, SLASH_L, SPEAR_S, SPEAR_L, MAGIC_S, MAGIC_L, BRAVE_NORMAL);
REFLECT_ENUM(AttackParam::VFX_HIT_NEW, NONE, SLASH_S, SLASH_L, SPEAR_S, SPEAR_L, MAGIC_S, MAGIC_L);
REFLECT_ENUM(AttackParam::VFX_BLOOD, NONE, BLOOD);
REFLECT_ENUM(AttackParam::VFX_ELEMENT_HIT, NONE, NEUTRAL, FIRE, WATER, WOOD, LIGHT, DARK);
REFLECT_ENUM(AttackParam::VFX_SPARK, NONE, SPARK_S, SPARK_M, SPARK_L);
REFLECT_ENUM(AttackParam::VFX_HIT_DISP_POS, DEFAULT, HIT_POS, TRANS);
REFLECT_ENUM(AttackParam::VFX_HIT_ROTATE, DEFAULT, FACE_FRONT, ATTACH_ROTATE_Y);
REFLECT_ENUM(AttackParam::VFX_HIT_ATTACH, NONE, HIT_POS, TRANS);
REFLECT_ENUM(AttackParam::HIT_STOP_DELTA_TYPE, EACH, WORLD, ME, OTHER);
REFLECT_ENUM(AttackParam::HIT_STOP_MASTER_DELTA_TIME_COUNT, NO_COUNT, COUNT);

// The struct has no base class, hence void where AttackParam names engine::Asset.
REFLECT(AttackParam::CustomBlowParam, void, FIELDS(Speed, Time, MotionSpeedRangeRate));
// The second FIELDS group continues the first in the header's declaration order; together they
// form one list. Camera and Quake are kept apart as optional, so an attack can do without either,
// and code that plays them has to expect a null pointer.
REFLECT(AttackParam, engine::Asset,
        FIELDS(AttackName, Disable, Comment, FriendHit, NoKill, NoBreakMyIce, NoBreakIce, NoSpin, NoSmash, NoBuff,
               NoHitDie, TemporarySuperArmorTime, RemoveTemporarySuperArmor, HitStopTimer, HitSlowTimer, HitSlowSpeed,
               HitStopSyncParent, HitDelay, HitStopDeltaType, HitStopMasterDeltaTimeCount, MultiHit,
               MultiHitDecreaseRate, KantsuCheck, HitSelf, HitDir, HitSpreadRate, HitAngle, HitAngleRandom, Orientation,
               HitCenter, GuardType, Range, GoThrough, HitWeak, HitCheck, BlowContact, BlowPush, Blow, ShrinkReaction,
               BlownReaction, DoNotDisturbOthersDamage, NotBlownAlongWall, CustomShrink, CustomBlow, BossBlow,
               BossShrinkReaction, BossBlownReaction, BossKnockDownReaction, BossCustomShrink, BossCustomBlow,
               BossCustomKnockDown, RefrectRate, VfxHitBase, VfxHit, VfxElementHit, VfxHitBlood, VfxSpark,
               VfxArrowStick, VfxName, VfxLowGraphicsLevel),
        FIELDS(VfxMiddleGraphicsLevel, VfxHitDispPos, VfxHitRotate, VfxHitAttach, VfxHitRotationOffset, VfxScale,
               VfxGenName, VfxGenDelay, VfxGenInterval, VfxGenDuration, VfxGenDrawingNum, VfxGenScale,
               VfxGenAttachJoint, VfxRotationRandom, VfxGenCondition, VfxGenLowGraphicsLevel, VfxGenMiddleGraphicsLevel,
               SeName, SimultaneousHitDelaySe, SkillId, AttackValue, AttackRate, StunValue, BurningValue, FreezeValue,
               PoisonValue, CriticalRate, NoCritical, KnockDownRate, IsAddWepStatusAilmentValue, AttackParamPool),
        OPTIONAL_FIELDS(Camera, Quake));
