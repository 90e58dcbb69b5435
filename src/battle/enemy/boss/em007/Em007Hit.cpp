// The shield knight's guard, the thunder that its hits move, and where each hit sends it.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em007/Em007.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

namespace em007_hit
{
using REACTION = AttackParam::DAMAGE_REACTION;
using enum Em007State;

constexpr float DischargeCooldown = 15; ///< Frames between two discharges of a weak hit.

bool IsOneOf(Em007State state, std::initializer_list<Em007State> states)
{
    return std::ranges::find(states, state) != states.end();
}

/// Points for a share of some damage: to the nearest whole point, a half to the even one.
int PointsFor(float damage, float ratio)
{
    // For example, 5 damage at a ratio of 0.5 is 2.5 and gives 2 points, while 7 damage is 3.5 and
    // gives 4. Half a point or less gives none.
    return static_cast<int>(std::nearbyint(damage * ratio));
}
} // namespace em007_hit

bool Em007::OnAttack(HitInfo& mine, HitInfo& other)
{
    // The base runs for every hit, including those of the answering thunder that are turned down
    // below.
    const bool result = EnemyBase::OnAttack(mine, other);
    if (!mine.AttackParam() || mine.AttackParam()->AttackName != "guard_thunder")
        return result;
    // The answering thunder reaches only those whose blows were guarded this turn, and each of them once.
    const Ref<UnitBase> target = other.Unit;
    const bool wasGuarded = std::ranges::find(GuardThunderExclusiveList, target) != GuardThunderExclusiveList.end();
    const bool wasHit = std::ranges::find(GuardThunderAlreadyHitList, target) != GuardThunderAlreadyHitList.end();
    // OnGuard fills the first list and this method the second. A unit outside the first, or
    // already in the second, is refused.
    if (!wasGuarded || wasHit)
        return false;
    GuardThunderAlreadyHitList.push_back(target);
    return result;
}

bool Em007::OnAttackResult(HitInfo& mine, HitInfo& other)
{
    // Hurting a player moves the knight's thunder by a share of the damage. Em007::OnDamage does
    // the same for damage the knight takes, with a ratio of its own.
    if (const Ref<PlayerBase> player = other.Unit.As<PlayerBase>(); player && IsLightRules())
        ChangeThunderPoint(em007_hit::PointsFor(player->DamageCtrl->EveryDamage, playerdamageratio), true);
    return CharacterBase::OnAttackResult(mine, other);
}

float Em007::GetAngleForGuard(HitInfo& /*mine*/, HitInfo& /*other*/) const
{
    using enum Em007State;
    const EmStateIndex state = State();
    // Tested first, so an action of type MOVE or ATTACK gives 0 even in one of the states listed
    // below.
    if (ActionType() == ActionParam::ACTION_TYPE::MOVE || ActionType() == ActionParam::ACTION_TYPE::ATTACK ||
        state == dm_heavy)
        return 0;
    if (em007_hit::IsOneOf(state, {sp02_sign_l, sp02_dmg, sp03_sign_l, sp03_dmg}))
        return 0;
    // While the sword throw is being announced the guard has an angle of its own; states not named
    // here use GuardAngleFW.
    if (em007_hit::IsOneOf(state, {sp01_sign_l, sp01_dmg, sp01_guard}))
        return GuardAngleSp01;
    return GuardAngleFW;
}

bool Em007::OnPreHitDamage(HitInfo& mine, HitInfo& other)
{
    // Reset for every hit. setDefaultReaction and AddAngerGauge read it later, and without the
    // reset an earlier guarded blow would still count for this one.
    guardResult = false;
    if (isShield && CheckCanGuardByAngle(mine, other, GetAngleForGuard(mine, other)))
    {
        mine.SetDoGuard(true);
        // A blow within the angle still goes unguarded when the knight is frozen, down, dead or in
        // the bigchef state.
        if (IsBigchef() || IsFreeze() || IsInDown || IsDead)
            mine.SetDoGuard(false);
    }
    return EnemyBase::OnPreHitDamage(mine, other);
}

bool Em007::OnGuard(HitInfo& mine, HitInfo& other)
{
    using enum Em007State;
    SpawnFallingArrowVFX(other, mine);
    constexpr size_t MostSparks = 3;
    if (GuardVfxList.size() <= MostSparks)
    {
        if (const Ref<engine::Node> hand = FindTransform("L_Weapon"))
            GuardVfxList.push_back(VfxSystem::Instance()->Play(GuardVfxName, hand->Position(), hand->Rotation(),
                                                               Vec3::One, DeltaTimeCtrl));
    }
    // The shield wears by one for each guarded blow, up to HitLimit, but not while the shield
    // throw is being announced. This comes before SetGuardReaction, so the present blow is already
    // counted when that asks toShieldBreak.
    if (isShield && !em007_hit::IsOneOf(State(), {sp02_sign_l, sp02_dmg}))
    {
        SetBrokenShieldPos();
        if (tempShieldhit < HitLimit)
            ++tempShieldhit;
    }
    if (IsLightRules() && other.Unit)
    {
        // A shell stands for the unit that fired it, so the answering thunder is meant for the
        // shooter and not for the shot. The same attacker may be listed several times; OnAttack
        // only asks whether it is there.
        Ref<UnitBase> attacker;
        if (other.Unit.As<PlayerBase>())
            attacker = other.Unit;
        else if (const Ref<ShlBase> shell = other.Unit.As<ShlBase>())
            attacker = shell->ParentUnit;
        if (attacker)
            GuardThunderExclusiveList.push_back(attacker);
    }
    SetGuardReaction();
    guardResult = EnemyBase::OnGuard(mine, other);
    return guardResult;
}

bool Em007::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = EnemyBase::OnDamage(mine, other);
    if (IsLightRules())
        ChangeThunderPoint(em007_hit::PointsFor(DamageCtrl->EveryDamage, enemydamageratio), true);
    return result;
}

bool Em007::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReaction(mine, other, toStun);
}

bool Em007::OnShrink(HitInfo& mine, HitInfo& other)
{
    return toShrink = BossShrink(mine, other);
}

bool Em007::OnBlown(HitInfo& mine, HitInfo& other)
{
    // The knight turns its attention to whoever struck this blow, even if BossBlown then refuses
    // the reaction.
    SetTargetUnit(other.Unit);
    return toBlown = BossBlown(mine, other, true);
}

bool Em007::OnWeak(HitInfo& mine, HitInfo& other)
{
    const bool result = DefaultWeak(mine, other);
    const bool isEasy = AppearType == WaveUnitAppearType::Em007LightEasy;
    // On the easy appearance the first light weak hit moves the points and later ones do not, as
    // isLoweredPoint stays set. Elsewhere every light weak hit counts.
    if (Element() != ElementID::ELEMENT::LIGHT || (isEasy && isLoweredPoint))
        return result;
    ChangeThunderPoint(POINT_TYPE::WEAK_HIT);
    // The cooldown holds back the effect, not the loss of points: two weak hits 10 frames apart
    // both change the thunder, but show one discharge.
    if (dischargeTimer <= 0)
    {
        dischargeTimer = em007_hit::DischargeCooldown;
        if (const VfxHandle discharge =
                VfxSystem::Instance()->Play("efp_em007break_00", Vec3{}, Quat::Identity, Vec3::One, DeltaTimeCtrl))
            discharge->SetConstraintTarget(FindTransform("Trans"));
    }
    isLoweredPoint = true;
    return result;
}

bool Em007::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    // Comes before the test for a real knockdown, so the thunder changes and the special charge is
    // asked for even when this method returns false.
    if (IsLightRules())
    {
        ChangeThunderPoint(POINT_TYPE::DOWN);
        SetFlag(EM007LIGHT_FLAGS::SP_CHARGE);
        // Read after the change above, so a break is counted when that change leaves no thunder.
        if (ThunderPoint == 0)
            IncrementCount(COUNTINCREMENT_TYPE::THUNDER_BREAK);
    }
    if (!IsKnockDown || IsInDown)
        return false;
    EnemyBase::OnKnockDownDamage(mine, other);
    return toDown = DefaultKnockDown(mine, other);
}

bool Em007::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    CharacterBase::OnBurningDamage(mine, other);
    return DefaultBurning(mine, other);
}

bool Em007::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnFreezeDamage(mine, other);
    return DefaultFreeze(mine, other);
}

void Em007::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    toStun = true;
}

void Em007::OnBigchef()
{
    EnemyBase::OnBigchef();
    // The knight's effects stop for as long as the bigchef state lasts; OffBigchef makes them
    // again.
    StopVfx();
}

void Em007::OffBigchef()
{
    UnitBase::OffBigchef();
    CreateAllVfx();
}

void Em007::SetDamageReaction()
{
    using em007_hit::REACTION;
    using enum Em007State;
    const EmStateIndex state = State();
    const REACTION reaction = DamageCtrl->DamageReaction;
    // Copied and cleared before any branch, so that no early return leaves a verdict behind for
    // the next hit.
    const bool isShrunk = toShrink, isBlown = toBlown, isFelled = toDown, isStunned = toStun;
    toShrink = toBlown = toDown = toStun = false;
    const bool isWeak = reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;

    if (IsDead)
    {
        ClearVfxTarget();
        // Once in its death state the knight merely bounces, and that only for a shrink, a
        // blow-away or a weak hit. Otherwise the death motion depends on whether it lies down and,
        // if so, on whether it holds the shield.
        if (IsInDieState)
        {
            if (isShrunk || isBlown || isWeak)
                Shift(dead_bound);
        }
        else
        {
            Shift(IsInDown ? (isShield ? getup_to_die : getup_to_die_noshield) : dead);
        }
        return;
    }
    // A knockdown comes ahead of freeze, trap and flinch. Only this path passes true to
    // setDefaultReaction, which is what puts the knight down.
    if (isFelled)
    {
        if (IsInDown)
            Shift(dm_bound);
        else
            setDefaultReaction(true);
        return;
    }
    if (reaction == REACTION::FREEZE)
        return Shift(freeze);
    if (reaction == REACTION::TRAP)
        return Shift(IsInDown ? dm_bound : trap);
    if (!isWeak && !isBlown && !isShrunk && !isStunned)
    {
        if (reaction == REACTION::BIGCHEF)
            Shift(bigchef);
        return;
    }
    if (IsInDown)
        return Shift(dm_bound);
    // A breaking shield comes ahead of the announced specials, and a stun replaces any of these
    // flinches with dm_blow_head. In sp02_sign_l a weak hit leads to sp02_dmg, to dm_shield if the
    // shield breaks, and to dm_blow_head if the knight is stunned as well.
    if (toShieldBreak())
        return Shift(isStunned ? dm_blow_head : dm_shield);
    if (em007_hit::IsOneOf(state, {sp01_sign_l, sp01_dmg, sp01_guard}))
        return Shift(isStunned ? dm_blow_head : sp01_dmg);
    if (em007_hit::IsOneOf(state, {sp02_sign_l, sp02_dmg}))
        return Shift(isStunned ? dm_blow_head : sp02_dmg);
    if (em007_hit::IsOneOf(state, {sp03_sign_l, sp03_dmg}))
        return Shift(isStunned ? dm_blow_head : sp03_dmg);
    setDefaultReaction(false);
}

void Em007::setDefaultReaction(bool down)
{
    using em007_hit::REACTION;
    using enum Em007State;
    switch (DamageCtrl->DamageReaction)
    {
    case REACTION::SHRINK: Shift(isShield ? dm_f : dm_f_noshield); break;
    case REACTION::BODY_BLOWN:
    case REACTION::WEAK:
    // Without the shield this is the heavy flinch of the shieldless knight. With it, a guarded
    // blow gives the light dm_f and an unguarded one dm_heavy.
    case REACTION::WEAK_ELEMENT: Shift(!isShield ? dm_heavy_noshield : guardResult ? dm_f : dm_heavy); break;
    case REACTION::HEAD_KNOCKDOWN:
        // With down false the knight plays the same fall but does not count as being down.
        SetIsInDown(down);
        Shift(dm_blow_head);
        break;
    case REACTION::ROLLING_KNOCKDOWN:
        SetIsInDown(down);
        Shift(dm_blow_roll_s);
        break;
    default: break;
    }
}

void Em007::SetGuardReaction()
{
    using enum Em007State;
    if (IsDead)
        return;
    const EmStateIndex state = State();
    // The break comes first, so a shield that gives way during an announced special still breaks.
    if (toShieldBreak())
        Shift(dm_shield);
    else if (em007_hit::IsOneOf(state, {sp01_sign_l, sp01_dmg, sp01_guard}))
        Shift(sp01_guard);
    else if (em007_hit::IsOneOf(state, {sp02_sign_l, sp02_dmg}))
        Shift(sp02_dmg);
    else
        Shift(dm_guard);
}

bool Em007::CheckAnger()
{
    const bool result = EnemyBase::CheckAnger();
    // A fourth turn in AngerEternalTurnCount brings anger on even if the base says no; at 3 the
    // base's answer stands.
    if (!IsAnger && !IsDead && AngerEternalTurnCount >= 4)
        return true;
    return result;
}

void Em007::OnAnger()
{
    EnemyBase::OnAnger();
    Fsm->SetParameter("IsAnger", true);
    createHeadVfx();
}

void Em007::OnAngerEnd()
{
    EnemyBase::OnAngerEnd();
    Fsm->SetParameter("IsAnger", false);
    createHeadVfx();
}

void Em007::AddAngerGauge(HitInfo& mine, HitInfo& other)
{
    // A guarded blow feeds no anger. OnGuard stored this result for the same hit.
    if (!guardResult)
        EnemyBase::AddAngerGauge(mine, other);
}

void Em007::AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker)
{
    // A guarded blow is worth 0, but the base is still called, so the rest of its work is done.
    EnemyBase::AddKnockDownGauge(mine.DoGuard() && isShield ? 0 : value, mine, attacker);
}

bool Em007::CheckKnockDown()
{
    // A knight already down cannot be knocked down again until it is up.
    return !IsInDown && EnemyBase::CheckKnockDown();
}
