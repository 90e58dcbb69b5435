// How the crab takes hits: whom it turns on, the stun it owes, its weak point's knock-down and the state that each
// reaction leads to. A crab waiting in a sign keeps its sign through a flinch.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"

namespace em008_hit
{
using REACTION = AttackParam::DAMAGE_REACTION;
constexpr float WeakPointKnockDownRate = 1.5f;
} // namespace em008_hit

// The crab turns on whoever hurt it. A shell counts for the player that fired it; a hit from
// anything else leaves the target as it was.
bool Em008::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = EnemyBase::OnDamage(mine, other);
    if (other.Unit.As<PlayerBase>())
        SetTargetUnit(other.Unit);
    else if (const Ref<ShlBase> shell = other.Unit.As<ShlBase>(); shell && shell->ParentUnit.As<PlayerBase>())
        SetTargetUnit(shell->ParentUnit);
    return result;
}

bool Em008::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReactionCrying(mine, other, toStun);
}

// Like the blow and knock-down handlers below, stores its answer as well as returning it;
// SetDamageReaction later reads and clears the stored flag.
bool Em008::OnShrink(HitInfo& mine, HitInfo& other)
{
    return toShrink = BossShrink(mine, other);
}

bool Em008::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, true);
}

bool Em008::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    return toDown = BossKnockDown(mine, other);
}

bool Em008::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    return BossBurning(mine, other);
}

bool Em008::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    return BossFreeze(mine, other);
}

// Leaves a stun owing, so that the next SetDamageReaction acts even without a flinch or blow.
void Em008::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    toStun = true;
}

void Em008::AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker)
{
    // The cast drops the fraction: a value of 5 on the weak point gives 7.5, so 7.
    const int gain =
        IsHitWeak(mine) ? static_cast<int>(static_cast<float>(value) * em008_hit::WeakPointKnockDownRate) : value;
    EnemyBase::AddKnockDownGauge(gain, mine, attacker);
}

// A crab already down cannot be knocked down again.
bool Em008::CheckKnockDown()
{
    return !IsInDown && EnemyBase::CheckKnockDown();
}

void Em008::OnBigchef()
{
    EnemyBase::OnBigchef();
    ClearKaniMissile();
    // The attack and combo are reset before the shift, so no half-done combo carries over into the
    // wait.
    AttackType = ATTACK_TYPE::THINK;
    SetFsmParameter("ComboType", 0);
    SetFsmParameter("ComboCount", 0);
    Shift(EmStateIndex::fw);
}

// Turns the flags left by the hit handlers into one state. The tests run by rank: death, felling,
// freeze, trap, then the lesser reactions.
void Em008::SetDamageReaction()
{
    using em008_hit::REACTION;
    using enum Em008State;
    const EmStateIndex state = State();
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isWeak = reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    const bool shrink = toShrink;
    const bool blown = toBlown;
    const bool felled = toDown;
    const bool stunned = toStun;
    // Cleared before any early return, so a flag cannot linger and act on a later hit.
    toShrink = toBlown = toDown = toStun = false;

    if (IsDead)
    {
        Shift(IsInDown ? getup_to_die : dead);
        // A further blow, flinch or weak hit makes a crab in its dying state bounce instead.
        if (IsInDieState && (blown || shrink || isWeak))
            Shift(dead_bound);
        return;
    }
    if (felled)
    {
        if (IsInDown)
            Shift(dm_bound);
        else
            setDefaultReaction(true);
        return;
    }
    if (reaction == REACTION::FREEZE)
    {
        Shift(freeze);
        return;
    }
    if (reaction == REACTION::TRAP)
    {
        Shift(IsInDown ? dm_bound : trap);
        return;
    }
    // Nothing to flinch at: apart from BIGCHEF the present state goes on undisturbed.
    if (!isWeak && !shrink && !blown && !stunned)
    {
        if (reaction == REACTION::BIGCHEF)
            Shift(bigchef);
        return;
    }
    // Tested before the signs and default reactions, so a lying crab bounces where it is.
    if (IsInDown)
    {
        Shift(dm_bound);
        return;
    }
    if (IsBigchef())
    {
        Shift(dm_f);
        return;
    }
    // A crab waiting in one of its signs flinches and goes on waiting, unless a stun lays it low.
    const auto inSign = [&](EmStateIndex flinch) { Shift(stunned ? dm_heavy : flinch); };
    // Each sign shares a case with its own flinch state, so a second hit during the flinch still
    // returns to the same sign.
    switch (state)
    {
    case roll_sign_l:
    case dm_roll_sign: inSign(dm_roll_sign); break;
    case missile_sign_l:
    case dm_missile_sign: inSign(dm_missile_sign); break;
    case wood_roll_sign_l:
    case wood_dm_roll_sign: inSign(wood_dm_roll_sign); break;
    case huge_missile_sign_l:
    case dm_huge_missile_sign: inSign(dm_huge_missile_sign); break;
    default: setDefaultReaction(false); break;
    }
}

// `down` is true for a felling and false for a flinch, blow or stun.
void Em008::setDefaultReaction(bool down)
{
    using em008_hit::REACTION;
    // The huge crab is too heavy to roll over: a rolling knock-down lays it on its head like any other.
    if (IsHuge && DamageCtrl->DamageReaction == REACTION::ROLLING_KNOCKDOWN)
        DamageCtrl->DamageReaction = REACTION::HEAD_KNOCKDOWN;
    ShiftToBossReaction<Em008State>(DefaultBossReaction(down), [this](Em008State state) { Shift(state); });
}
