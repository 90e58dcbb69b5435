// What befalls the light boss: its barrier, its knock-downs, its anger and the states that hits send it to.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/StickArrowWallCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em024/Em024.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/arrow/ShlArrow.h"

namespace em024_hit
{
using REACTION = AttackParam::DAMAGE_REACTION;
using enum Em024State;

constexpr const char* SmashName = "smash";
constexpr const char* BlowName = "blow";
constexpr float BarrierHitOffset = 3;
constexpr int SmashKnockDown = 100;

// A hit that carries no AttackParam matches no name, so callers need no null check of their own.
bool IsNamed(const HitInfo& attacker, std::string_view name)
{
    return attacker.AttackParam() && attacker.AttackParam()->AttackName == name;
}

/// Where a flinch keeps an announced attack announced.
std::optional<Em024State> SignFlinchOf(Em024State state, bool isBlown)
{
    // The flinch states are listed beside the sign itself, so a second hit during the flinch still
    // finds the announced attack. Hit by a blow in sp01_sign_l, the boss goes to dm_heavy_fly; a
    // lighter hit there then leads to dm_sp01_sign. Only this sign tells blown hits apart.
    if (state == sp01_sign_l || state == dm_heavy_fly || state == dm_sp01_sign)
        return isBlown ? dm_heavy_fly : dm_sp01_sign;
    if (state == sp02_sign_l || state == dm_sp02_sign)
        return dm_sp02_sign;
    if (state == sp03_sign_l || state == dm_sp03_sign)
        return dm_sp03_sign;
    // An empty result sends SetDamageReaction on to setDefaultReaction.
    return std::nullopt;
}

/// The states whose effects come in a calm and an angry version.
bool HasMoodEffects(Em024State state)
{
    switch (state)
    {
    case sp01_sign_l:
    case sp01_rotate:
    case sp02_sign_l:
    case sp01_regenerate:
    case sp02_regenerate:
    case sp01_atk_l:
    case sp01_atk_l2:
    case sp02_atk: return true;
    default: return false;
    }
}
} // namespace em024_hit

// Sorts hits by attack name. canDown keeps the answer for the latest hit until the next one
// arrives, and AddKnockDownGauge reads it, so it has to be set before the gauge is fed.
bool Em024::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterBase::OnPreDamage(mine, other);
    if (em024_hit::IsNamed(other, em024_hit::SmashName))
    {
        canDown = true;
        // Counts smashes that land on the standing barrier; OnKnockDownDamage sets the count back
        // to zero.
        if (isBarrier)
            ++smashnum;
        return result;
    }
    canDown = false;
    if (!isBarrier)
        return result;
    // Reached only by hits other than a smash while the barrier stands, since the smash has
    // already returned above.
    DamageCtrl->EveryDamage = 0;
    // An arrow glances off the barrier instead of sticking in it.
    const Ref<ShlArrow> arrow = other.Unit.As<ShlArrow>();
    if (arrow && StickArrowWallCtrl::CheckSthickArrow(arrow, other.AttackParam()))
    {
        StickArrowWallCtrl::Instance()->StickArrowCommon(arrow, other.Position, mine.HitNormal);
        // Joined with OR so that the arrow's other instant flags survive.
        arrow->InstantFlag |= ShlBase::NO_STICK_ARROW;
    }
    return result;
}

bool Em024::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = EnemyBase::OnDamage(mine, other);
    // Blow hits stay out of the damage history, and so do hits whose unit does not resolve to a
    // player.
    if (!em024_hit::IsNamed(other, em024_hit::BlowName))
    {
        if (const Ref<PlayerBase> player = DamageHistory::getAsPlayer(other.Unit))
            damageHistory.addDamageList({player, mine.DamageValue});
    }
    if (isBarrier)
    {
        const VfxHandle spark =
            VfxSystem::Instance()->Play(Skill03VfxBarrierStr, UnitUtil::ToDispPosition(mine.Position));
        // The handle can be empty, and then there is no spark to turn toward the camera.
        if (spark)
        {
            spark->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
            spark->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
            spark->BillboardOffset = em024_hit::BarrierHitOffset;
        }
    }
    return result;
}

bool Em024::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReaction(mine, other, toStun);
}

// The answer is both returned and kept in toShrink for SetDamageReaction. It is assigned, not
// OR-ed, so when two hits come before that call, the later one decides.
bool Em024::OnShrink(HitInfo& mine, HitInfo& other)
{
    return toShrink = BossShrink(mine, other);
}

bool Em024::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, true);
}

bool Em024::OnWeak(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnWeak(mine, other);
    return DefaultWeak(mine, other);
}

bool Em024::OnWeakElement(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnWeakElement(mine, other);
    return DefaultWeakElement(mine, other);
}

// Asks for the barrier and resets the smash count before the early return, so both happen even
// when the knock-down itself is refused.
bool Em024::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    ToBarrier = true;
    smashnum = 0;
    if (!IsKnockDown || IsInDown)
        return false;
    EnemyBase::OnKnockDownDamage(mine, other);
    return toDown = DefaultKnockDown(mine, other);
}

bool Em024::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnBurningDamage(mine, other);
    return DefaultBurning(mine, other);
}

bool Em024::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnFreezeDamage(mine, other);
    return DefaultFreeze(mine, other);
}

bool Em024::OnPoisonDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnPoisonDamage(mine, other);
    return DefaultPoison(mine, other);
}

// Only raises the flag; the change of state waits for SetDamageReaction, which turns toStun into a
// stagger and clears it.
void Em024::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    toStun = true;
}

void Em024::OnBigchef()
{
    EnemyBase::OnBigchef();
    if (ShineVfx)
        ShineVfx->StopForce();
    // Emptying the handle matters as much as stopping the effect: OffBigchef and LoadShadowVfx
    // start a new shine only when they find none.
    ShineVfx = nullptr;
}

void Em024::OffBigchef()
{
    EnemyBase::OffBigchef();
    if (!ShineVfx)
        StartShine();
}

void Em024::OnFreezeSync()
{
    EnemyBase::OnFreezeSync();
    ClearVfxTarget();
}

void Em024::OnKnockDownSync()
{
    EnemyBase::OnKnockDownSync();
    ClearVfxTarget();
}

void Em024::OnCreateVfx(const VfxClipList& clips)
{
    EnemyBase::OnCreateVfx(clips);
    // With a single clip there is no second mood to drop, and dropping one could leave the state
    // without its effect.
    if (!em024_hit::HasMoodEffects(State()) || clips.size() <= 1)
        return;
    // The clips come calm first, then angry; the other mood's goes.
    VfxClip::DropVariant(clips, IsAnger ? 0 : 1);
}

// The barrier is tested first, so while it stands EnemyBase::ToTrap is not called at all.
bool Em024::ToTrap()
{
    return !isBarrier && EnemyBase::ToTrap();
}

bool Em024::ToBigchef()
{
    if (!EnemyBase::ToBigchef())
        return false;
    // Sets the reaction that leads SetDamageReaction into its bigchef branch.
    DamageCtrl->SetDamageReaction(em024_hit::REACTION::BIGCHEF, true);
    return true;
}

bool Em024::CheckAnger()
{
    if (EnemyBase::CheckAnger())
        return true;
    // A second way into anger beside the base rule: HP has passed OverloadTh2 and the gauge holds
    // at least 1. It is barred during SKILL3, so this rule cannot start anger in the middle of the
    // flash.
    return !IsAnger && !IsDead && IsHpBelow(OverloadTh2) && NowSituation != EmSituation::SKILL3 && AngerGauge >= 1;
}

void Em024::OnAnger()
{
    EnemyBase::OnAnger();
    // Both conditions together pick FLASH; if either fails, the combo is SP1. IsAnger is read
    // after the base call, so that call must stay first.
    AttackCombo = IsHpAtMost(OverloadTh2) && IsAnger ? ATTACK_COMBO::FLASH : ATTACK_COMBO::SP1;
    SetFsmParameter("IsAnger", true);
}

void Em024::OnAngerEnd()
{
    EnemyBase::OnAngerEnd();
    SetFsmParameter("IsAnger", false);
}

// Ignores the value it is given. A smash with the barrier down adds 100, whatever the attack
// carried; the same smash on the barrier, or a hit of another name, adds 0.
void Em024::AddKnockDownGauge(int /*value*/, HitInfo& mine, HitInfo& attacker)
{
    EnemyBase::AddKnockDownGauge(!isBarrier && canDown ? em024_hit::SmashKnockDown : 0, mine, attacker);
}

bool Em024::CheckKnockDown()
{
    return !IsInDown && EnemyBase::CheckKnockDown();
}

// Turns the flags gathered by the hit callbacks, plus the current damage reaction, into at most
// one kind of state change. The order of the branches is the priority: death, knock-down, freeze,
// trap, then staggers. A frozen boss that is also felled is therefore treated as felled.
void Em024::SetDamageReaction()
{
    using em024_hit::REACTION;
    using enum Em024State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isStunned = toStun;
    const bool isBlown = toBlown;
    const bool isFelled = toDown;
    // Weak reactions count as staggers although no flag is raised for them.
    const bool isStaggered =
        toShrink || toBlown || toStun || reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    // Cleared before the death branch can return, so no flag carries over to the next call. The
    // copies above keep what is still needed.
    toShrink = toBlown = toDown = toStun = false;

    if (IsDead)
    {
        ClearVfxTarget();
        // The dying state is entered once. After that, only a staggering hit moves the body, to
        // dead_bound.
        if (!IsInDieState)
            Shift(IsFlying ? fall_to_die : dead);
        else if (isStaggered)
            Shift(dead_bound);
        return;
    }
    if (isFelled)
    {
        if (IsInDown)
            Shift(dm_bound);
        else
            setDefaultReaction(true);
        // A knock-down calls off the attack in progress: marks, stored target positions and
        // barrier all go.
        ClearVfxTarget();
        TargetPosList.clear();
        SetBarrier(false);
    }
    else if (reaction == REACTION::FREEZE)
    {
        if (IsFlying)
        {
            // Frozen in the air, the boss must fall first, so it stops flying and counts as down
            // before freeze_fall begins.
            SetFlying(false);
            SetIsInDown(true);
            Shift(freeze_fall);
        }
        else
        {
            Shift(freeze);
        }
        ClearVfxTarget();
    }
    else if (reaction == REACTION::TRAP)
    {
        if (IsInDown)
        {
            Shift(dm_bound);
        }
        else
        {
            Shift(trap);
            ClearVfxTarget();
        }
    }
    else if (!isStaggered)
    {
        // Without a stagger, bigchef is the only reaction left that changes the state; otherwise
        // the boss carries on.
        if (reaction == REACTION::BIGCHEF)
        {
            Shift(bigchef);
            ClearVfxTarget();
        }
    }
    else if (IsInDown)
    {
        Shift(dm_bound);
    }
    else if (IsBigchef())
    {
        Shift(dm_f);
    }
    else if (const auto flinch = em024_hit::SignFlinchOf(State(), isBlown))
    {
        // A stun breaks the announced attack, so its marks go too. A plain flinch leaves them,
        // because the attack is still coming.
        if (isStunned)
        {
            setStunReaction();
            ClearVfxTarget();
        }
        else
        {
            Shift(*flinch);
        }
    }
    else
    {
        setDefaultReaction(false);
    }
}

// The argument says whether the boss should count as down afterwards: true for a real knock-down,
// false for an ordinary stagger. Reactions without a case leave the state alone.
void Em024::setDefaultReaction(bool down)
{
    using em024_hit::REACTION;
    using enum Em024State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    switch (reaction)
    {
    case REACTION::SHRINK: Shift(dm_f); break;
    case REACTION::BODY_BLOWN:
    case REACTION::WEAK:
    case REACTION::WEAK_ELEMENT: Shift(dm_heavy); break;
    case REACTION::HEAD_KNOCKDOWN:
    case REACTION::ROLLING_KNOCKDOWN: {
        const bool isRolling = reaction == REACTION::ROLLING_KNOCKDOWN;
        if (IsFlying)
        {
            SetFlying(false);
            // In the air a rolling hit always puts the boss down, even when the argument is false;
            // on the ground the argument alone decides. A flying boss hit by ROLLING_KNOCKDOWN
            // with false ends up down, a standing one does not.
            SetIsInDown(isRolling || down);
            Shift(dm_fall);
        }
        else
        {
            SetIsInDown(down);
            Shift(isRolling ? dm_blow_roll_s : dm_blow_head);
        }
        break;
    }
    default: break;
    }
}

void Em024::setStunReaction()
{
    // The state is chosen before SetFlying(false); the other way round, a flying boss would no
    // longer be seen as flying and would miss dm_fall.
    Shift(IsFlying ? Em024State::dm_fall : Em024State::dm_blow_head);
    SetFlying(false);
    SetIsInDown(false);
}
