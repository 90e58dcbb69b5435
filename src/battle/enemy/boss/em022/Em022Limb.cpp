#include "battle/enemy/boss/em022/Em022Limb.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/boss/em022/Em022.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"

REFLECT(Em022Limb, EnemyBase);

namespace em022_limb
{
using REACTION = AttackParam::DAMAGE_REACTION;

// Lists the names in the enum's registered order. State casts an index from this list straight to
// Em022LimbState, so that order has to match the enumerators' values, counted from 0.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em022LimbState)).Values)
        names.emplace_back(name);
    return names;
}

/// A limb's identity: its sparks when it breaks and the golem's joint that it hangs from.
struct Identity
{
    const char* Spark0;
    const char* Spark1;
    const char* CenterTrans;
};

// Rows follow the index worked out in Init: right arm, left arm, right leg, left leg. Reordering
// them would give a limb another limb's joint.
constexpr std::array<Identity, Em022::LimbNum> Identities = {{{"efp_em022spark_00", "efp_em022spark_02", "R_Elbow"},
                                                              {"efp_em022spark_00", "efp_em022spark_02", "L_Elbow"},
                                                              {"efp_em022spark_01", "efp_em022spark_03", "R_Knee"},
                                                              {"efp_em022spark_01", "efp_em022spark_03", "L_Knee"}}};
} // namespace em022_limb

char Em022Limb::LimbLetter() const
{
    return ModelId.empty() ? 'a' : ModelId.back();
}

// The right arm is the fallback for an empty id and for letters other than b, c and d, so exactly
// one of the four tests holds for any model id.
bool Em022Limb::IsRightArm() const
{
    const char letter = LimbLetter();
    return letter != 'b' && letter != 'c' && letter != 'd';
}

bool Em022Limb::IsLeftArm() const
{
    return LimbLetter() == 'b';
}

bool Em022Limb::IsRightLeg() const
{
    return LimbLetter() == 'c';
}

bool Em022Limb::IsLeftLeg() const
{
    return LimbLetter() == 'd';
}

void Em022Limb::Init()
{
    EnemyBase::Init();
    toShrink = toBlown = toStun = toDown = false;
    EmState = ::EmState(em022_limb::StateNames(), *Fsm);
    AdjustParam = CharacterSetup() ? CharacterSetup()->AdjustParam.As<Em022AdjustParam>() : nullptr;
    // Without tuning the limb keeps the values it has, by default speed 0.05, friction 0.01 and
    // time 30. Only the flinch is tuned; the blow's values are not touched here.
    if (AdjustParam)
    {
        const Em022AdjustParam::_LimbShrinkParam& shrink = AdjustParam->CommonParam.LimbShrinkParam;
        ShrinkSpeed = shrink.Speed;
        ShrinkFriction = shrink.Friction;
        ShrinkTimeout = shrink.Timeout;
    }
    int index = 0;
    if (IsLeftArm())
        index = 1;
    else if (IsRightLeg())
        index = 2;
    else if (IsLeftLeg())
        index = 3;
    const em022_limb::Identity& identity = em022_limb::Identities.at(static_cast<size_t>(index));
    DeadSparkVfxName = {identity.Spark0, identity.Spark1};
    CenterTransName = identity.CenterTrans;
    DeadSparkVfx = {};
    // The body's LimbUnitFlag uses one bit per limb: index 3, the left leg, gives 1 << 3 = 8,
    // which Em022LimbActDieEnd clears at death. The state machine's parameter of the same name
    // takes the plain index, 3.
    LimbType = 1 << index;
    if (Fsm)
        Fsm->SetParameter("LimbType", index);
    OnPreDamagePriority = ON_PRE_DAMAGE_PRIORITY::GOLEM_PARTS;
    EraseReqEm022Limb = false;
}

void Em022Limb::Final()
{
    EnemyBase::Final();
    StopDeadSparkVfx();
}

Em022Limb::EmStateIndex Em022Limb::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em022Limb::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)), 0);
}

// Hits ---------------------------------------------------------------------------------------------------------------

bool Em022Limb::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterBase::OnPreDamage(mine, other);
    DamageCtrl->EveryDamage = DamageCtrl->PowerDamage + DamageCtrl->MagicDamage;
    return result;
}

bool Em022Limb::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    const bool result = BossNoReaction(mine, other, toStun);
    if (!IsDead)
        PlayVoice("vo_damage_01");
    return result;
}

bool Em022Limb::OnShrink(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnShrink(mine, other);
    DamageCtrl->DamageDir = mine.HitNormal;
    SetupShrinkEm022Limb(mine, other);
    return toShrink = true;
}

bool Em022Limb::OnBlown(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnBlown(mine, other);
    DamageCtrl->DamageDir = mine.HitNormal;
    SetupBlownEm022Limb(mine, other);
    toBlown = true;
    HIT_CORE_RESULT core{};
    DamageCtrl->IsHitCore = CalcHitCore(mine, other, core, false);
    DamageCtrl->AngularVelocity = core.AngularVelocity;
    return true;
}

namespace em022_limb
{
/// What a shrink and a blow of a limb share: the reaction that the attack asks for, at the limb's own speed at most.
struct Launch
{
    REACTION Reaction;
    AttackParam::CustomBlowParam Custom;
    float Friction;
    float Speed;
    float Timeout;
    bool CapsTime; ///< A blow takes the attack's time only below its own.
};

void Apply(Em022Limb& limb, HitInfo& mine, HitInfo& other, const Launch& launch)
{
    DamageCtrl& damage = *limb.DamageCtrl;
    CharacterBase::HIT_CORE_RESULT core{};
    damage.IsHitCore = limb.CalcHitCore(mine, other, core, false);
    const Shared<EnemySetup> setup = limb.EnemySetup();
    const float ratio = setup ? setup->ShrinkFrictionRatio : 1;
    damage.DamageDir = mine.HitNormal;
    damage.DamagePos = mine.Position;
    damage.SetDamageReaction(launch.Reaction, true);
    damage.BlowFriction = ratio * launch.Friction;
    // The attack can slow the limb but not speed it up: against a limb speed of 0.06, a custom
    // 0.04 gives 0.04, while 0.1 or 0 gives 0.06.
    damage.Speed = launch.Custom.Speed > 0 && launch.Custom.Speed < launch.Speed ? launch.Custom.Speed : launch.Speed;
    // A flinch takes any positive custom time, so 45 replaces 30. A blow takes only a shorter one:
    // against 50, a custom 45 is used and 60 is not.
    const bool takesTime = launch.Custom.Time > 0 && (!launch.CapsTime || launch.Custom.Time < launch.Timeout);
    damage.Timeout = takesTime ? launch.Custom.Time : launch.Timeout;
    damage.AngularVelocity = core.AngularVelocity;
    // Has to follow the choice of speed, which would overwrite the zero. Em022LimbActShrink
    // multiplies the direction by this speed, so the limb then gets no push.
    if (limb.CheckFlag(CharacterBase::NO_DAMAGE_SPEED))
        damage.Speed = 0;
    if (damage.isWeak)
        limb.OnWeak(mine, other);
    if (damage.isWeakElement)
        limb.OnWeakElement(mine, other);
}
} // namespace em022_limb

void Em022Limb::SetupShrinkEm022Limb(HitInfo& mine, HitInfo& other)
{
    const AttackParam& attack = *other.AttackParam();
    em022_limb::Apply(*this, mine, other,
                      {static_cast<em022_limb::REACTION>(attack.ShrinkReaction), attack.CustomShrink, ShrinkFriction,
                       ShrinkSpeed, ShrinkTimeout, false});
}

void Em022Limb::SetupBlownEm022Limb(HitInfo& mine, HitInfo& other)
{
    const AttackParam& attack = *other.AttackParam();
    em022_limb::Apply(*this, mine, other,
                      {static_cast<em022_limb::REACTION>(attack.BlownReaction), attack.CustomBlow, BlowFriction,
                       BlowSpeed, BlowTimeout, true});
}

bool Em022Limb::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    // Once IsInDown is set, further hits raise no second fall.
    if (!IsKnockDown || IsInDown)
        return false;
    EnemyBase::OnKnockDownDamage(mine, other);
    return toDown = DefaultKnockDown(mine, other);
}

bool Em022Limb::CheckKnockDown()
{
    return !IsInDown && EnemyBase::CheckKnockDown();
}

bool Em022Limb::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    CharacterBase::OnBurningDamage(mine, other);
    return DefaultBurning(mine, other);
}

bool Em022Limb::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnFreezeDamage(mine, other);
    return DefaultFreeze(mine, other);
}

void Em022Limb::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    toStun = true;
}

bool Em022Limb::ToBigchef()
{
    if (!EnemyBase::ToBigchef())
        return false;
    DamageCtrl->SetDamageReaction(em022_limb::REACTION::BIGCHEF, true);
    // Left set, the flag would keep CheckKnockDown returning false.
    SetIsInDown(false);
    return true;
}

void Em022Limb::OnDie(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnDie(mine, other);
    PlayDeadSparkVfx();
}

void Em022Limb::OnSyncDie()
{
    EnemyBase::OnSyncDie();
    PlayDeadSparkVfx();
}

void Em022Limb::SetDamageReaction()
{
    using em022_limb::REACTION;
    using enum Em022LimbState;
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isWeak = reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    const bool isHit = toShrink || toBlown || toStun || isWeak;
    const bool isFelled = toDown;
    // Cleared before the shift, so that a raised flag counts for one reaction only; the copies
    // above decide.
    toShrink = toBlown = toStun = toDown = false;
    // First match wins: a fall outranks freeze, bigchef and trap, and these outrank a plain hit.
    // With toStun raised and a FREEZE reaction the limb goes to freeze, and the stun flag is
    // already spent. When nothing matches, the state stays as it is.
    if (isFelled)
        Shift(dm_bound);
    else if (reaction == REACTION::FREEZE)
        Shift(freeze);
    else if (reaction == REACTION::BIGCHEF)
        Shift(bigchef);
    else if (reaction == REACTION::TRAP)
        Shift(IsInDown ? dm_bound : trap);
    else if (isHit)
        Shift(dm_bound);
}

void Em022Limb::Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe)
{
    EnemyBase::Resurrect(hp, shiftState, playSe);
    // An idle limb is still on the body, so it is revived hidden.
    if (State() == EmStateIndex::idle)
        SetAllDisp(false);
}

// Appearing and hiding -----------------------------------------------------------------------------------------------

void Em022Limb::HideUnit()
{
    if (IsBigchef())
        OffBigchef();
    if (IsTrap())
        OffTrap();
    HealBadState();
    DeleteBuffAll();
    SetAllDisp(false);
    // Em022LimbActIdle calls this from its own Init, and the idle check keeps that from asking for
    // idle again. A dead limb keeps its state.
    if (!IsDead && State() != EmStateIndex::idle)
        Shift(EmStateIndex::idle);
}

void Em022Limb::Appear(Vec3 position, Quat rotation, Vec3 velocity, float friction, int waitingTime, bool previousMove,
                       bool forceFinalMode)
{
    Position = DispPosition = position;
    Rotation = DispRotation = rotation;
    AppearVelocity = velocity;
    AppearFriction = friction;
    // One turn is added: 1 becomes 2, which Requeue enters by waiting time, while 0 becomes 1,
    // which can place the limb just before the first player.
    AppearWaitingTime = waitingTime + 1;
    PreviousMove = previousMove;
    SetAllDisp(true);
    const EmStateIndex target = forceFinalMode ? EmStateIndex::appear_die : EmStateIndex::appear;
    // The appear acts read the launch values in their Init, so these are stored before the shift.
    // A repeated call in the target state renews the fields but does not launch the limb again.
    if (State() != target)
        Shift(target);
}

void Em022Limb::PlayDeadSparkVfx()
{
    const Vec3 scale = Em022::VFX_SCALE_OFFSET;
    for (size_t slot = 0; slot < DeadSparkVfx.size(); ++slot)
    {
        // OnDie, OnSyncDie and Em022LimbActAppearDie can each ask for the sparks; a filled slot is
        // left alone, so a second call does not double them.
        if (DeadSparkVfx[slot])
            continue;
        DeadSparkVfx[slot] = VfxSystem::Instance()->Play(DeadSparkVfxName[slot]);
        if (DeadSparkVfx[slot])
        {
            DeadSparkVfx[slot]->SetAttachTarget(GetNode());
            DeadSparkVfx[slot]->ScaleOffset = scale;
        }
    }
}

void Em022Limb::StopDeadSparkVfx()
{
    for (VfxHandle& spark : DeadSparkVfx)
    {
        // Emptying the slot lets PlayDeadSparkVfx fill it again later.
        if (spark)
            std::exchange(spark, nullptr)->Stop();
    }
}
