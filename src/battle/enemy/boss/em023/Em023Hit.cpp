#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/boss/em023/Em023.h"
#include "battle/shell/enemy/em023/ShlEm023IceBall.h"

namespace em023_hit
{
using REACTION = AttackParam::DAMAGE_REACTION;

bool IsOnWeakPart(const HitInfo& mine)
{
    // A hit without a primitive counts as not weak.
    return mine.CollisionPrimitive && mine.CollisionPrimitive->SrcCollisionPrimitive.Weak;
}

/// The flinch that keeps an announced attack announced.
std::optional<Em023State> SignFlinchOf(Em023State state)
{
    using enum Em023State;
    constexpr std::pair<Em023State, Em023State> Signs[] = {{sp01_sign_l, sp01_dmg},
                                                           {sp02_sign_l, sp02_dmg},
                                                           {firelaser_sign_l, firelaser_dmg},
                                                           {poison_sign_l, poison_dmg},
                                                           {ice_sign_l, ice_dmg}};
    for (const auto& [sign, flinch] : Signs)
    {
        // The flinch maps to itself, so a second hit during it keeps the announced attack instead
        // of falling back to an ordinary flinch.
        if (state == sign || state == flinch)
            return flinch;
    }
    return std::nullopt;
}
} // namespace em023_hit

bool Em023::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    const bool isIceBall = other.Unit.As<ShlEm023IceBall>() != nullptr;
    if (NowSituation != EmSituation::SLEEP)
    {
        // The note isn't updated during sleep. AddKnockDownGauge asks for sleep first, so it
        // doesn't read an old value there.
        IsIceBallHit = isIceBall;
    }
    else if (isIceBall)
    {
        // The share is of the sleep's original HP, not of what is left: with 1000 and a ratio of
        // 0.25 each ball takes 250, and four balls use it up.
        SleepHP -= OrgSleepHP * Ice.IceBallSleepDamageRatio;
        DamageCtrl->EveryDamage = 0;
    }
    else if (!em023_hit::IsOnWeakPart(mine))
    {
        // Moves the damage from the boss to its sleep: the exchange reads the amount and zeroes it
        // in one step. A hit on a weak part skips this branch, so it keeps its damage and leaves
        // SleepHP alone.
        SleepHP -= std::exchange(DamageCtrl->EveryDamage, 0);
        InstantFlag |= NO_DEBUFF;
    }
    return CharacterBase::OnPreDamage(mine, other);
}

bool Em023::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReaction(mine, other, toStun);
}

bool Em023::OnShrink(HitInfo& mine, HitInfo& other)
{
    SetTargetUnit(other.Unit);
    EnemyBase::OnShrink(mine, other);
    DamageCtrl->DamageDir = mine.HitNormal;
    // The result is both returned and kept in the flag that SetDamageReaction reads later.
    return toShrink = DefaultShrink(mine, other, false);
}

bool Em023::OnBlown(HitInfo& mine, HitInfo& other)
{
    SetTargetUnit(other.Unit);
    return toBlown = BossBlown(mine, other, true);
}

bool Em023::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    // Comes before the early return, so the sleep's HP is reset even when the boss is already down
    // or isn't knocked down.
    ResetSleepHP();
    if (!IsKnockDown || IsInDown)
        return false;
    EnemyBase::OnKnockDownDamage(mine, other);
    return toDown = DefaultKnockDown(mine, other);
}

bool Em023::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    CharacterBase::OnBurningDamage(mine, other);
    return DefaultBurning(mine, other);
}

bool Em023::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnFreezeDamage(mine, other);
    return DefaultFreeze(mine, other);
}

void Em023::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    toStun = true;
}

void Em023::SetDamageReaction()
{
    using em023_hit::REACTION;
    const REACTION reaction = DamageCtrl->DamageReaction;
    // These copies are needed because the flags are cleared before the choice below uses them.
    const bool isStunned = toStun;
    const bool isFelled = toDown;
    const bool isStaggered =
        toShrink || toBlown || toStun || reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    // Clearing comes ahead of the branches, since some of them return or shift nowhere; a flag
    // left up would colour the reaction to the next hit.
    toShrink = toBlown = toDown = toStun = false;

    // The order is the ranking. Death, a knock-down, freeze and trap come before the test for
    // sleep and so take effect on a sleeping boss, while a stagger or bigchef leaves it asleep.
    if (IsDead)
        ReactToDeath(isStaggered);
    else if (isFelled && IsInDown)
        Shift(EmStateIndex::dm_bound);
    else if (isFelled)
        setDefaultReaction(true);
    else if (reaction == REACTION::FREEZE)
        Shift(EmStateIndex::freeze);
    else if (reaction == REACTION::TRAP)
        Shift(IsInDown ? EmStateIndex::dm_bound : EmStateIndex::trap);
    else if (IsInSleepState())
        return;
    else if (isStaggered)
        ReactToStagger(isStunned);
    else if (reaction == REACTION::BIGCHEF)
        Shift(EmStateIndex::bigchef);
}

void Em023::ReactToDeath(bool isStaggered)
{
    ClearVfxTarget();
    ClearVfxTargetSp2();
    // The first call starts the death, by way of getting up if the boss is down. Once it is dying,
    // only a staggering hit changes the state.
    if (!IsInDieState)
        Shift(IsInDown ? EmStateIndex::getup_to_die : EmStateIndex::dead);
    else if (isStaggered)
        Shift(EmStateIndex::dead_bound);
}

void Em023::ReactToStagger(bool isStunned)
{
    // Being down outranks bigchef, and both outrank an announced attack. A stun during the
    // announcement leads to dm_blow_head, so the flinch that would keep the attack isn't used.
    if (IsInDown)
        Shift(EmStateIndex::dm_bound);
    else if (IsBigchef())
        Shift(EmStateIndex::dm_f);
    else if (const auto flinch = em023_hit::SignFlinchOf(State()))
        Shift(isStunned ? EmStateIndex::dm_blow_head : *flinch);
    else
        setDefaultReaction(false);
}

void Em023::setDefaultReaction(bool down)
{
    using em023_hit::REACTION;
    const REACTION reaction = DamageCtrl->DamageReaction;
    switch (reaction)
    {
    case REACTION::SHRINK: Shift(EmStateIndex::dm_f); break;
    case REACTION::BODY_BLOWN:
    case REACTION::WEAK:
    case REACTION::WEAK_ELEMENT: Shift(EmStateIndex::dm_heavy); break;
    case REACTION::HEAD_KNOCKDOWN:
    case REACTION::ROLLING_KNOCKDOWN:
        // Only a real knock-down passes true. A stagger can reach these cases too, and then plays
        // the same state with the boss not counted as down.
        SetIsInDown(down);
        Shift(reaction == REACTION::HEAD_KNOCKDOWN ? EmStateIndex::dm_blow_head : EmStateIndex::dm_blow_roll_s);
        break;
    default: break;
    }
}

bool Em023::ToTrap()
{
    return !IsInSleepState() && EnemyBase::ToTrap();
}

bool Em023::ToBigchef()
{
    // The sleep test comes first, so the base isn't asked at all during sleep.
    if (IsInSleepState() || !EnemyBase::ToBigchef())
        return false;
    // Only records the reaction; the shift to the bigchef state follows in SetDamageReaction.
    DamageCtrl->SetDamageReaction(em023_hit::REACTION::BIGCHEF, true);
    return true;
}

bool Em023::CheckAnger()
{
    // Poison is a second way to anger: a calm, living, poisoned boss is provoked once its gauge is
    // above 1. Super armor holds back both ways.
    const bool isProvoked = EnemyBase::CheckAnger() || (!IsAnger && !IsDead && IsPoison() && AngerGauge > 1);
    return isProvoked && !DamageCtrl->IsSuperArmor();
}

void Em023::AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker)
{
    constexpr int SleepingWeakPartFactor = 4;
    // A calm, waking boss gains nothing from an element it isn't weak to, as no branch below
    // applies. The base is still called with 0.
    int gain = 0;
    // The order of the cases matters. A water boss whose sleep breaks gets the full gauge at once;
    // while it sleeps, a value of 10 on a weak part counts as 40 and elsewhere as 0. An ice ball
    // ignores the value: at a ratio of a tenth and a maximum of 1000 it adds 100.
    if (toSleepBreak() && Element() == ElementID::ELEMENT::WATER)
        gain = KnockDownGaugeMax;
    else if (NowSituation == EmSituation::SLEEP)
        gain = em023_hit::IsOnWeakPart(mine) ? SleepingWeakPartFactor * value : 0;
    else if (IsIceBallHit)
        gain = static_cast<int>(static_cast<float>(KnockDownGaugeMax) * Ice.IceBallKnockDownRatio);
    else if (IsAnger || mine.AttackerElement == ElementID::GetWeakElement(Element()))
        gain = value;
    EnemyBase::AddKnockDownGauge(gain, mine, attacker);
}

bool Em023::CheckKnockDown()
{
    return !IsInDown && EnemyBase::CheckKnockDown();
}
