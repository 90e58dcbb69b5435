/*
 * Turns a hit into a damage reaction. The Default methods decide which reaction applies; the Setup
 * methods they call write direction, position, speed, friction and duration to DamageCtrl, taken
 * from the common tuning, the attack and the character's own setup. SetDamageReaction reads the
 * reaction from DamageCtrl and shifts the state machine to match, and SetHitDelay derives the
 * motion speed from values held there. Methods that read the attack expect other.AttackParam() to
 * be present. Bosses have reactions and tuning of their own for many kinds of blow.
 */
#include "battle/character/CharacterBase.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCommonParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusBase.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/player/job/JobSetup.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"
#include "masterdata/enums/StateID.h"

namespace character_reaction
{
using REACTION = AttackParam::DAMAGE_REACTION;
using Tuning = DamageCommonParam::DAMAGE_PARAM;
using TuningField = Tuning DamageCommonParam::*;
using FrictionRatio = float EnemySetup::*;

/// How one kind of blow is tuned.
struct BlowKind
{
    TuningField Normal;
    TuningField Boss = nullptr; ///< None: bosses fly like anybody else.
    FrictionRatio Friction = nullptr;
    bool SetsPush = true;
};

const DamageCommonParam& CommonTuning()
{
    return *GameMain::Instance()->CommonParam->DamageCommonParam;
}

// The names must match states of the character's Fsm, as SetDamageReaction passes them to
// ShiftState. Null means that the reaction has no state of its own, as with NONE, STUN or POISON,
// and no shift is made.
const char* StateOf(REACTION reaction)
{
    switch (reaction)
    {
    case REACTION::SHRINK:
    case REACTION::SHRINK_F:
    case REACTION::SHRINK_B:
    case REACTION::SHRINK_R:
    case REACTION::SHRINK_L: return "Shrink";
    case REACTION::BODY_BLOWN: return "BodyBlown";
    case REACTION::PRESS_BLOWN: return "PressBlown";
    case REACTION::ROLLING_BLOWN: return "RollingBlown";
    case REACTION::KIRIMOMI: return "Kirimomi";
    case REACTION::WALL_BLOWN: return "WallBlown";
    case REACTION::HEAD_BLOWN_1: return "HeadBlown1";
    case REACTION::HEAD_BLOWN_2: return "HeadBlown2";
    case REACTION::HEAD_BLOWN_3: return "HeadBlown3";
    case REACTION::GROUND_BLOWN_1: return "GroundBlown1";
    case REACTION::GROUND_BLOWN_2: return "GroundBlown2";
    case REACTION::MIDDLE_BLOWN: return "MiddleBlown";
    case REACTION::DRILL_BLOWN: return "DrillBlown";
    case REACTION::SPIN_BLOWN: return "SpinBlown";
    case REACTION::DOWN_BLOWN: return "DownBlown";
    case REACTION::TRAP: return "Trap";
    case REACTION::BIGCHEF: return "Bigchef";
    case REACTION::FREEZE: return "Freeze";
    case REACTION::WEAK:
    case REACTION::WEAK_ELEMENT: return "Weak";
    default: return nullptr;
    }
}

// Only characters whose UnitSetup is an EnemySetup carry such ratios; for others, and for kinds
// without a ratio, the factor is 1.
float RatioOf(const CharacterBase& character, FrictionRatio ratio)
{
    const auto setup = character.UnitSetup.As<EnemySetup>();
    return setup && ratio ? (*setup).*ratio : 1;
}

void Request(DamageCtrl& damage, const HitInfo& mine, REACTION reaction)
{
    damage.DamageDir = mine.HitNormal;
    damage.DamagePos = mine.Position;
    damage.SetDamageReaction(reaction, true);
}

/// A heavy attacker and a strong blow both raise the speed and the time within the tuning's range.
float StrengthOf(const HitInfo& mine, const HitInfo& other, float blowRate)
{
    // With a blowRate of 1 the result of CalcBlownRate alone decides; move attacks pass the rate
    // from CalcAttackSpeedRate instead.
    return UnitBase::CalcBlownRate(mine.Unit, other.Unit) * blowRate;
}

// Strength picks a point between minimum and maximum: speeds 2 and 6 at 0.5 give 4. A custom value
// above 0 replaces it, for speed and time independently, and 0 means not customised.
// MotionSpeedRangeRate is stored for SetHitDelay.
void SetSpeedAndTime(DamageCtrl& damage, const Tuning& tuning, const AttackParam::CustomBlowParam& custom,
                     float strength)
{
    damage.Speed = custom.Speed > 0 ? custom.Speed : engine::Lerp(tuning.SpeedMin, tuning.SpeedMax, strength);
    damage.Timeout = custom.Time > 0 ? custom.Time : engine::Lerp(tuning.DurationMin, tuning.DurationMax, strength);
    damage.MotionSpeedRangeRate = custom.MotionSpeedRangeRate;
}

void SetupBlow(CharacterBase& character, REACTION reaction, const BlowKind& kind, const HitInfo& mine,
               const HitInfo& other, float blowRate)
{
    const AttackParam& attack = *other.AttackParam();
    // A boss hit by a kind without boss tuning is treated as an ordinary character, down to
    // CustomBlow in place of BossCustomBlow.
    const bool asBoss = kind.Boss && character.IsBossSize();
    const Tuning& tuning = CommonTuning().*(asBoss ? kind.Boss : kind.Normal);
    const float frictionRatio = RatioOf(character, kind.Friction);

    DamageCtrl& damage = *character.DamageCtrl;
    Request(damage, mine, reaction);
    damage.BlowFriction = tuning.BlowFriction * frictionRatio;
    damage.DownFriction = tuning.DownFriction * frictionRatio;
    damage.RefrectRate = attack.RefrectRate;
    SetSpeedAndTime(damage, tuning, asBoss ? attack.BossCustomBlow : attack.CustomBlow,
                    StrengthOf(mine, other, blowRate));

    character.BlowContact = attack.BlowContact;
    // Kinds that do not set it leave BlowPush at the value it had before.
    if (kind.SetsPush)
        character.BlowPush = attack.BlowPush;
}

/// The kinds with numbered variants take the variant from the attack.
void SetupAttacksOwnBlow(CharacterBase& character, TuningField tuning, const HitInfo& mine, const HitInfo& other,
                         float blowRate)
{
    const auto reaction = static_cast<REACTION>(other.AttackParam()->BlownReaction);
    SetupBlow(character, reaction, {.Normal = tuning, .SetsPush = false}, mine, other, blowRate);
}
} // namespace character_reaction

// Both sequence controllers are stopped before the state changes, so that sequences of the
// interrupted action do not run on into the reaction.
void CharacterBase::SetDamageReaction()
{
    const auto reaction = DamageCtrl->DamageReaction;
    VfxSequenceCtrlBody->StopForceAll();
    VfxSequenceCtrlActionSub->StopForceAll();

    if (const char* state = character_reaction::StateOf(reaction))
        Fsm->ShiftState(state, 0);
    // TrapType is written for TRAP only; other reactions leave it as it was.
    if (reaction == AttackParam::DAMAGE_REACTION::TRAP)
        TrapType = reaction;
}

void CharacterBase::SetGuardReaction()
{
    Fsm->ShiftState("Guard", 0);
}

// Tells whether the attack's line passes close enough to the middle of the character to strike its
// core, and gives the spin for a glancing hit. forceHit and NoSpin count as a core hit with no
// spin. The angular velocity is cleared first, so the early returns leave a defined result.
bool CharacterBase::CalcHitCore(HitInfo& mine, HitInfo& other, HIT_CORE_RESULT& result, bool forceHit)
{
    result.AngularVelocity = Vec3::Zero;
    const AttackParam& attack = *other.AttackParam();
    if (attack.NoSpin || forceHit)
        return true;

    const Vec3 attackLine = MathExt::GetAxisZ(other.Unit->Rotation);
    // Only a boss, or an attack whose BlownReaction is MOVE_ATTACK, goes on to the geometry; other
    // hits miss the core without spin.
    if (!IsBossSize() && attack.BlownReaction != AttackParam::DAMAGE_BLOWN::MOVE_ATTACK)
        return false;
    if (attackLine.Length() <= MathExt::Epsilon)
        return false;

    // A flick attack spins the character away from the side on which it passes.
    const Vec3 center = CollisionManager->MainPosition;
    const Ref<PlayerBase> player = other.Unit.As<PlayerBase>();
    if (player && PlayerBase::IsPlainFlickAttack(attack.SkillId))
    {
        const float spin =
            engine::Lerp(AngularVelocityMin, AngularVelocityMax, player->AttackSpeedRate * player->FlickLevel);
        // The sign of the cross product's y tells on which side of the centre, seen along the
        // attack, the contact lies.
        result.AngularVelocity.y = engine::Cross(mine.Position - center, attackLine).y < 0 ? -spin : spin;
    }

    const Vec3 fromAttacker = center - other.Unit->CollisionManager->MainPosition;
    // The cross product with a unit vector has the length of the perpendicular: an offset of (4,
    // 0, 3) from an attacker facing (0, 0, 1) lies 4 off the line. With MainRadius 10 and
    // CoreHitRate 0.5 the limit is 5, so this would be a core hit.
    const float distanceToLine = engine::Cross(fromAttacker, attackLine.Normalized()).Length();
    return distanceToLine < CollisionManager->MainRadius * PlayerBase::PlayerAdjustParam()->CoreHitRate;
}

// Has to follow the setup methods, which write Speed and would undo the zero.
void CharacterBase::ApplyNoDamageSpeed()
{
    if (CheckFlag(NO_DAMAGE_SPEED))
        DamageCtrl->Speed = 0;
}

void CharacterBase::CallWeakHooks(HitInfo& mine, HitInfo& other)
{
    if (mine.Unit->DamageCtrl->isWeak)
        OnWeak(mine, other);
    if (mine.Unit->DamageCtrl->isWeakElement)
        OnWeakElement(mine, other);
}

// A core hit sets up nothing here; only a glancing one gets the speed and spin of SetupNoReaction.
bool CharacterBase::DefaultNoReaction(HitInfo& mine, HitInfo& other, bool forceCoreHit)
{
    HIT_CORE_RESULT core;
    DamageCtrl->IsHitCore = CalcHitCore(mine, other, core, forceCoreHit);
    if (!DamageCtrl->IsHitCore)
        SetupNoReaction(mine, other, core, 1);
    return true;
}

bool CharacterBase::DefaultShrink(HitInfo& mine, HitInfo& other, bool forceCoreHit)
{
    HIT_CORE_RESULT core;
    DamageCtrl->IsHitCore = CalcHitCore(mine, other, core, forceCoreHit);
    SetupShrink(mine, other, core, 1);
    ApplyNoDamageSpeed();
    CallWeakHooks(mine, other);
    return true;
}

bool CharacterBase::DefaultBlown(HitInfo& mine, HitInfo& other)
{
    using character_reaction::REACTION;

    // Two units that fly the same way do not blow each other again.
    constexpr auto Flying = ActionParam::ACTION_TYPE::BLOWN;
    // Both must be in a BLOWN action with velocities less than a right angle apart. The return
    // comes before any change, so the values of the first blow stay.
    if (ActionType() == Flying && other.Unit->ActionType() == Flying && engine::Dot(Velocity, other.Unit->Velocity) > 0)
        return false;

    const AttackParam& attack = *other.AttackParam();
    const auto reaction =
        IsBossSize() ? static_cast<REACTION>(attack.BossBlownReaction) : static_cast<REACTION>(attack.BlownReaction);
    switch (reaction)
    {
    case REACTION::BODY_BLOWN: SetupBodyBlown(mine, other, 1); break;
    case REACTION::PRESS_BLOWN: SetupPressBlown(mine, other, 1); break;
    case REACTION::ROLLING_BLOWN: SetupRollingBlown(mine, other, 1); break;
    case REACTION::KIRIMOMI: SetupKirimomi(mine, other, 1); break;
    case REACTION::WALL_BLOWN: SetupWallBlown(mine, other, 1); break;
    case REACTION::HEAD_BLOWN_1:
    case REACTION::HEAD_BLOWN_2:
    case REACTION::HEAD_BLOWN_3: SetupHeadBlown(mine, other, 1); break;
    case REACTION::GROUND_BLOWN_1:
    case REACTION::GROUND_BLOWN_2: SetupGroundBlown(mine, other, 1); break;
    case REACTION::MIDDLE_BLOWN: SetupMiddleBlown(mine, other, 1); break;
    case REACTION::DRILL_BLOWN: SetupDrillBlown(mine, other, 1); break;
    case REACTION::SPIN_BLOWN: SetupSpinBlown(mine, other, 1); break;
    case REACTION::DOWN_BLOWN: SetupDownBlown(mine, other, 1); break;
    case REACTION::MOVE_ATTACK: SetupMoveAttackReaction(mine, other); break;
    default: break;
    }

    ApplyNoDamageSpeed();
    CallWeakHooks(mine, other);
    // At this point false means NONE; a reaction without a case above sets nothing up and still
    // reports true.
    return reaction != REACTION::NONE;
}

bool CharacterBase::DefaultKnockDown(HitInfo& mine, HitInfo& other)
{
    HIT_CORE_RESULT core;
    DamageCtrl->IsHitCore = CalcHitCore(mine, other, core, false);
    SetupKnockDown(mine, other, core, 1);
    return true;
}

bool CharacterBase::DefaultStun(HitInfo&, HitInfo&)
{
    DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::STUN, true);
    return true;
}

bool CharacterBase::DefaultPoison(HitInfo&, HitInfo&)
{
    DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::POISON, true);
    return true;
}

// Requests no reaction of its own, hence the constant false. It only marks the burning status when
// the character is dead and the attack carries a burning value.
bool CharacterBase::DefaultBurning(HitInfo&, HitInfo& other)
{
    const auto burning = StatusManager->GetStatus(StateID::BURNING);
    if (IsDead && burning && other.AttackParam()->BurningValue > 0)
        burning->IsDieReaction = true;
    return false;
}

// The reaction is not requested but left in the freeze status as ReserveReaction. The answer is
// false while that status reports a first hit, and true otherwise or when there is no freeze
// status.
bool CharacterBase::DefaultFreeze(HitInfo&, HitInfo&)
{
    const auto freeze = StatusManager->GetStatus(StateID::FREEZE);
    if (!freeze)
        return true;

    freeze->ReserveReaction = AttackParam::DAMAGE_REACTION::FREEZE;
    freeze->IsDieReaction = IsDead;
    return !freeze->IsFirstHit;
}

// Replaces a reaction but does not create one: with NONE the hit stays without reaction.
// DefaultWeakElement keeps the same rule.
bool CharacterBase::DefaultWeak(HitInfo&, HitInfo&)
{
    if (DamageCtrl->DamageReaction != AttackParam::DAMAGE_REACTION::NONE)
        DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::WEAK, true);
    return true;
}

bool CharacterBase::DefaultWeakElement(HitInfo&, HitInfo&)
{
    if (DamageCtrl->DamageReaction != AttackParam::DAMAGE_REACTION::NONE)
        DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::WEAK_ELEMENT, true);
    return true;
}

// Speed and time follow the tuning alone, without the attack's custom values. Unlike Request, it
// passes false as the second argument of SetDamageReaction.
void CharacterBase::SetupNoReaction(HitInfo& mine, HitInfo& other, float blowRate)
{
    const auto& tuning = character_reaction::CommonTuning().NoReaction;
    const float strength = character_reaction::StrengthOf(mine, other, blowRate);

    ::DamageCtrl& damage = *DamageCtrl;
    damage.DamageDir = mine.HitNormal;
    damage.DamagePos = mine.Position;
    damage.SetDamageReaction(AttackParam::DAMAGE_REACTION::NONE, false);
    damage.Speed = engine::Lerp(tuning.SpeedMin, tuning.SpeedMax, strength);
    damage.BlowFriction = tuning.BlowFriction;
    damage.DownFriction = tuning.DownFriction;
    damage.Timeout = engine::Lerp(tuning.DurationMin, tuning.DurationMax, strength);
}

void CharacterBase::SetupNoReaction(HitInfo& mine, HitInfo& other, HIT_CORE_RESULT core, float blowRate)
{
    SetupNoReaction(mine, other, blowRate);
    // The spin goes to the character at once as well as to DamageCtrl; the shrink and knock-down
    // versions write only DamageCtrl.
    AngularVelocity = DamageCtrl->AngularVelocity = core.AngularVelocity;
    ApplyNoDamageSpeed();
}

void CharacterBase::SetupShrink(HitInfo& mine, HitInfo& other, float blowRate)
{
    using namespace character_reaction;
    const AttackParam& attack = *other.AttackParam();
    const bool isBoss = IsBossSize();
    // Copied rather than referenced, because the job of a player may replace the speed range
    // below.
    Tuning tuning = isBoss ? CommonTuning().BossShrink : CommonTuning().Shrink;

    const Ref<PlayerBase> player = other.Unit.As<PlayerBase>();
    // Both bounds are exclusive. Only the speed range comes from the job; duration and friction
    // stay with the common tuning, and a custom shrink speed still wins.
    const bool isJobAttack = attack.SkillId > SkillInfo::NONE && attack.SkillId < SkillInfo::JOB_MOVE_ATTACK_MAX;
    if (!isBoss && player && isJobAttack && player->JobSetup())
    {
        tuning.SpeedMin = player->JobSetup()->ShrinkSpeedMin;
        tuning.SpeedMax = player->JobSetup()->ShrinkSpeedMax;
    }

    Request(*DamageCtrl, mine,
            isBoss ? static_cast<REACTION>(attack.BossShrinkReaction) : static_cast<REACTION>(attack.ShrinkReaction));
    DamageCtrl->BlowFriction = tuning.BlowFriction * RatioOf(*this, &EnemySetup::ShrinkFrictionRatio);
    SetSpeedAndTime(*DamageCtrl, tuning, isBoss ? attack.BossCustomShrink : attack.CustomShrink,
                    StrengthOf(mine, other, blowRate));
}

void CharacterBase::SetupShrink(HitInfo& mine, HitInfo& other, HIT_CORE_RESULT core, float blowRate)
{
    SetupShrink(mine, other, blowRate);
    DamageCtrl->AngularVelocity = core.AngularVelocity;
}

// Uses the upper ends of the boss tuning whatever the strength, so the last parameter is ignored.
// Only ROLLING_KNOCKDOWN takes the rolling values; any other reaction takes those of the body
// blow.
void CharacterBase::SetupKnockDown(HitInfo& mine, HitInfo& other, float)
{
    using namespace character_reaction;
    const auto reaction = static_cast<REACTION>(other.AttackParam()->BossKnockDownReaction);
    const Tuning& tuning =
        reaction == REACTION::ROLLING_KNOCKDOWN ? CommonTuning().BossRollingBlown : CommonTuning().BossBodyBlown;

    Request(*DamageCtrl, mine, reaction);
    DamageCtrl->BlowFriction = tuning.BlowFriction;
    DamageCtrl->DownFriction = tuning.DownFriction;
    DamageCtrl->Speed = tuning.SpeedMax;
    DamageCtrl->Timeout = tuning.DurationMax;
}

void CharacterBase::SetupKnockDown(HitInfo& mine, HitInfo& other, HIT_CORE_RESULT core, float blowRate)
{
    SetupKnockDown(mine, other, blowRate);
    DamageCtrl->AngularVelocity = core.AngularVelocity;
}

void CharacterBase::SetupBodyBlown(HitInfo& mine, HitInfo& other, float blowRate)
{
    using namespace character_reaction;
    const BlowKind kind{&DamageCommonParam::BodyBlown, &DamageCommonParam::BossBodyBlown,
                        &EnemySetup::BodyBlownFrictionRatio};
    SetupBlow(*this, REACTION::BODY_BLOWN, kind, mine, other, blowRate);
}

void CharacterBase::SetupRollingBlown(HitInfo& mine, HitInfo& other, float blowRate)
{
    using namespace character_reaction;
    const BlowKind kind{&DamageCommonParam::RollingBlown, &DamageCommonParam::BossRollingBlown,
                        &EnemySetup::RollingBlownFrictionRatio};
    SetupBlow(*this, REACTION::ROLLING_BLOWN, kind, mine, other, blowRate);
}

// No friction ratio is given, so RatioOf yields 1. Bosses borrow the tuning of the rolling blow,
// as in SetupDrillBlown.
void CharacterBase::SetupMiddleBlown(HitInfo& mine, HitInfo& other, float blowRate)
{
    using namespace character_reaction;
    const BlowKind kind{&DamageCommonParam::MiddleBlown, &DamageCommonParam::BossRollingBlown};
    SetupBlow(*this, REACTION::MIDDLE_BLOWN, kind, mine, other, blowRate);
}

void CharacterBase::SetupDrillBlown(HitInfo& mine, HitInfo& other, float blowRate)
{
    using namespace character_reaction;
    const BlowKind kind{&DamageCommonParam::DrillBlown, &DamageCommonParam::BossRollingBlown};
    SetupBlow(*this, REACTION::DRILL_BLOWN, kind, mine, other, blowRate);
}

// Bosses get the speed and time of a shrink here and in SetupDownBlown, while the requested
// reaction stays a blow.
void CharacterBase::SetupSpinBlown(HitInfo& mine, HitInfo& other, float blowRate)
{
    using namespace character_reaction;
    const BlowKind kind{&DamageCommonParam::SpinBlown, &DamageCommonParam::BossShrink};
    SetupBlow(*this, REACTION::SPIN_BLOWN, kind, mine, other, blowRate);
}

void CharacterBase::SetupDownBlown(HitInfo& mine, HitInfo& other, float blowRate)
{
    using namespace character_reaction;
    const BlowKind kind{&DamageCommonParam::DownBlown, &DamageCommonParam::BossShrink};
    SetupBlow(*this, REACTION::DOWN_BLOWN, kind, mine, other, blowRate);
}

void CharacterBase::SetupKirimomi(HitInfo& mine, HitInfo& other, float blowRate)
{
    using namespace character_reaction;
    SetupBlow(*this, REACTION::KIRIMOMI, {&DamageCommonParam::Kirimomi}, mine, other, blowRate);
}

// The core result is unused: the angular velocity already held by DamageCtrl is copied to the
// character, with a fixed friction of 0.1.
void CharacterBase::SetupKirimomi(HitInfo& mine, HitInfo& other, HIT_CORE_RESULT, float blowRate)
{
    SetupKirimomi(mine, other, blowRate);
    AngularVelocity = DamageCtrl->AngularVelocity;
    AngularFriction = 0.1f;
}

void CharacterBase::SetupWallBlown(HitInfo& mine, HitInfo& other, float blowRate)
{
    using namespace character_reaction;
    SetupBlow(*this, REACTION::WALL_BLOWN, {&DamageCommonParam::WallBlown}, mine, other, blowRate);
    DamageCtrl->NotBlownAlongWall = other.AttackParam()->NotBlownAlongWall;
}

void CharacterBase::SetupHeadBlown(HitInfo& mine, HitInfo& other, float blowRate)
{
    character_reaction::SetupAttacksOwnBlow(*this, &DamageCommonParam::HeadBlown, mine, other, blowRate);
}

void CharacterBase::SetupPressBlown(HitInfo& mine, HitInfo& other, float blowRate)
{
    character_reaction::SetupAttacksOwnBlow(*this, &DamageCommonParam::PressBlown, mine, other, blowRate);
}

void CharacterBase::SetupGroundBlown(HitInfo& mine, HitInfo& other, float blowRate)
{
    character_reaction::SetupAttacksOwnBlow(*this, &DamageCommonParam::GroundBlown, mine, other, blowRate);
}

// The attacker must be a player, since it is read unchecked. Its attack level, after two
// adjustments, chooses between a rolling blow, a body blow and a shrink.
void CharacterBase::SetupMoveAttackReaction(HitInfo& mine, HitInfo& other)
{
    using enum PlayerBase::ATTACK_LEVEL;

    HIT_CORE_RESULT core;
    // The forced call returns true with zero spin, so IsHitCore is always set here and a move
    // attack gives no glancing spin.
    DamageCtrl->IsHitCore = CalcHitCore(mine, other, core, true);
    DamageCtrl->AngularVelocity = core.AngularVelocity;

    // A flick that started strong never ends as a mere flinch, and the two frail jobs never send anybody rolling.
    const Ref<PlayerBase> attacker = other.Unit.As<PlayerBase>();
    const JOB_TYPE job = attacker->UnitParam->Job;
    PlayerBase::ATTACK_LEVEL level = attacker->AttackLevel;
    // An AttackLevel of LEVEL1 with an InputAttackLevel of LEVEL3 becomes LEVEL2 and thus a body
    // blow.
    if (level == LEVEL1 && attacker->InputAttackLevel != LEVEL1)
        level = LEVEL2;
    if (level == LEVEL3 && (job == JOB_TYPE::MAGICIAN || job == JOB_TYPE::ARCHER))
        level = LEVEL2;

    const float blowRate = CalcAttackSpeedRate(mine, other);
    switch (level)
    {
    case LEVEL3: SetupRollingBlown(mine, other, blowRate); break;
    case LEVEL2: SetupBodyBlown(mine, other, blowRate); break;
    case LEVEL1: SetupShrink(mine, other, core, blowRate); break;
    }
}

// Maps the attack speed rate to the job's blow range: a BlowRate of (0.2, 0.8) at rate 0.5 gives
// 0.5. Attackers that are not players use the range 0 to 1.
float CharacterBase::CalcAttackSpeedRate(HitInfo&, HitInfo& other) const
{
    const Ref<PlayerBase> player = other.Unit.As<PlayerBase>();
    const Vec2 range = player ? player->JobSetup()->BlowRate : Vec2{0, 1};
    return engine::Lerp(range.x, range.y, other.Unit->AttackSpeedRate);
}

void CharacterBase::SetHitDelay(bool influencedByHp, float duration)
{
    const auto& range = character_reaction::CommonTuning().SpeedRatio.Other;
    SetHitDelay(range.RatioMin, range.RatioMax, influencedByHp, duration);
}

// Reads MotionSpeedRangeRate and Timeout from DamageCtrl, so it belongs after setup methods such
// as SetupShrink, which write them.
void CharacterBase::SetHitDelay(float minSpeed, float maxSpeed, bool influencedByHp, float duration)
{
    const float spread = DamageCtrl->MotionSpeedRangeRate;
    // Spread scales how far the range reaches from normal speed. With 0.8 to 1.2, a spread of 1
    // gives 1.2 at random rate 0 and 0.8 at 1, a spread of 0.5 narrows this to 1.1 and 0.9, and a
    // spread of 0 gives 1.
    float rate = engine::Lerp((maxSpeed - 1) * spread + 1, 1 - (1 - minSpeed) * spread, NormalizedRandomRate);
    if (influencedByHp && DamageCtrl->HPMax() > 0)
    {
        const auto& range = character_reaction::CommonTuning().SpeedRatio.Damage;
        // The larger the share of the maximum HP in TotalDamage, the closer the factor comes to
        // RatioMax. The cast makes the division a floating-point one, and the test above keeps the
        // divisor positive.
        rate *= engine::Lerp(range.RatioMin, range.RatioMax, TotalDamage / static_cast<float>(DamageCtrl->HPMax()));
    }

    // A negative duration asks for the length of the reaction, stretched by the speed: a Timeout
    // of 30 at rate 0.5 lasts 60.
    if (duration < 0)
        duration = DamageCtrl->Timeout / rate;
    DeltaTimeCtrl->SetDeltaTimeRate(DeltaTimeCtrl::DAMAGE_REACTION, rate, duration, false);
}
